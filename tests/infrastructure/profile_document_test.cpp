/*
 * Pins down what TovrinProfile::parse_valid makes of saved text: it returns a complete document,
 * possibly repaired, or nothing at all. Most cases start from fresh_document, change it with a
 * small edit function, write it out as text and parse it again, so they take the same path as a
 * stored file. The tables separate faults that cost the whole document from faults that cost one
 * value, which is replaced by a default or clamped. The last test works on the raw text instead,
 * for damage that a Document cannot express, such as duplicate keys, broken UTF-8 and excessive
 * nesting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/heroes.h"
#include "profile_test_support.h"

namespace solvane {
namespace {

using Document = TovrinProfile::Document;
using testing::fresh_document;

// The edit changes a private copy, and the result is empty when the document was refused. Going
// through dump keeps the kind of a number: 12.0 is written with its fraction and comes back as a
// floating-point value, which the whole-number cases rely on.
std::optional<Document> read_edited(const std::function<void(Document&)>& edit) {
    Document document = fresh_document();
    edit(document);
    return TovrinProfile::parse_valid(document.dump());
}

TEST(ProfileDocument, FreshDocumentReadsBackAsItself) {
    const Document fresh = fresh_document();
    const std::optional<Document> read = TovrinProfile::parse_valid(fresh.dump());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, fresh);
    EXPECT_EQ(fresh["profile_id"].get<std::string>().size(), 24u);
    std::vector<std::string> keys;
    for (const auto& item : fresh.items()) keys.push_back(item.key());
    // The list is not alphabetical, so this holds only while Document keeps its keys in insertion
    // order. A new key in the fresh document has to be added here at its place.
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "profile_id", "water", "stopwatches", "best", "assisted_best",
                                              "selected", "owned", "gear", "missions", "receipts", "prefs", "runs",
                                              "league_best", "league_assisted_best", "power_best", "power_assisted_best",
                                              "unified_best", "unified_assisted_best", "quiz_day", "quiz_answers"}));
}

TEST(ProfileDocument, TheStartersAreTheCataloguesFreeHeroes) {
    std::vector<std::string_view> starters;
    for (const TovrinHero& hero : TovrinHeroes::ALL) {
        if (hero.price == 0) starters.push_back(hero.id);
    }
    // The comparison includes order, so STARTERS must list the free heroes in the sequence of the
    // catalogue. Making another hero free without extending STARTERS fails here.
    EXPECT_EQ(starters, std::vector<std::string_view>(TovrinProfile::STARTERS.begin(), TovrinProfile::STARTERS.end()));
}

// One way to spoil a fresh document; the text only labels the case in a failure message.
struct Rejection {
    const char* what;
    std::function<void(Document&)> edit;
};

TEST(ProfileDocument, RulesThatRejectTheDocument) {
    // Several cases sit just beyond a limit: ids of 23 and 25 characters around the required 24,
    // and water of 1'000'000'001 where 1'000'000'000 is still read. The huge integer is the
    // largest unsigned 64-bit value, which would turn into -1 if it were simply cast to a signed
    // one. The 17 owned entries are repeats of a known hero, and repeats are accepted, so only the
    // length can refuse them.
    const Rejection cases[] = {
        {"version 2", [](Document& d) { d["version"] = 2; }},
        {"version as text", [](Document& d) { d["version"] = "1"; }},
        {"version missing", [](Document& d) { d.erase("version"); }},
        {"id of 23", [](Document& d) { d["profile_id"] = std::string(23, 'a'); }},
        {"id of 25", [](Document& d) { d["profile_id"] = std::string(25, 'a'); }},
        {"id not hex", [](Document& d) { d["profile_id"] = std::string(23, 'a') + "g"; }},
        {"id a number", [](Document& d) { d["profile_id"] = 123; }},
        {"water 12.5", [](Document& d) { d["water"] = 12.5; }},
        {"water -1", [](Document& d) { d["water"] = -1; }},
        {"water above the limit", [](Document& d) { d["water"] = 1'000'000'001; }},
        {"water 1e300", [](Document& d) { d["water"] = 1e300; }},
        {"water huge integer", [](Document& d) { d["water"] = 18'446'744'073'709'551'615ULL; }},
        {"water as text", [](Document& d) { d["water"] = "12"; }},
        {"water true", [](Document& d) { d["water"] = true; }},
        {"water null", [](Document& d) { d["water"] = nullptr; }},
        {"stopwatches missing", [](Document& d) { d.erase("stopwatches"); }},
        {"best missing", [](Document& d) { d.erase("best"); }},
        {"assisted_best -0.5", [](Document& d) { d["assisted_best"] = -0.5; }},
        {"ranked best wrong type", [](Document& d) { d["power_best"] = "9"; }},
        {"ranked best too high", [](Document& d) { d["unified_assisted_best"] = 2e9; }},
        {"selected not owned", [](Document& d) { d["selected"] = "lirae"; }},
        {"selected a number", [](Document& d) { d["selected"] = 0; }},
        {"selected missing", [](Document& d) { d.erase("selected"); }},
        {"owned without kito_lan", [](Document& d) { d["owned"] = Document::array({"ravu"}); }},
        {"owned with a stranger", [](Document& d) { d["owned"].push_back("nobody"); }},
        {"owned of 17", [](Document& d) { for (int i = 0; i < 15; ++i) d["owned"].push_back("ravu"); }},
        {"owned an object", [](Document& d) { d["owned"] = Document::object(); }},
        {"gear with a stranger", [](Document& d) { d["gear"] = Document::array({"jetpack"}); }},
        {"gear missing", [](Document& d) { d.erase("gear"); }},
        {"missions with an empty text", [](Document& d) { d["missions"] = Document::array({""}); }},
        {"missions with a 65-character text", [](Document& d) { d["missions"] = Document::array({std::string(65, 'm')}); }},
        {"missions with a number", [](Document& d) { d["missions"] = Document::array({7}); }},
        {"missions of 17", [](Document& d) { d["missions"] = Document(std::vector<std::string>(17, "m")); }},
        {"receipts of 257", [](Document& d) { d["receipts"] = Document(std::vector<std::string>(257, "r")); }},
        {"receipts missing", [](Document& d) { d.erase("receipts"); }},
        {"prefs a list", [](Document& d) { d["prefs"] = Document::array(); }},
        {"prefs missing", [](Document& d) { d.erase("prefs"); }},
        {"sound as text", [](Document& d) { d["prefs"]["sound"] = "true"; }},
        {"haptics missing", [](Document& d) { d["prefs"].erase("haptics"); }},
        {"strong_cues a number", [](Document& d) { d["prefs"]["strong_cues"] = 0; }},
        {"runs an object", [](Document& d) { d["runs"] = Document::object(); }},
        {"runs null", [](Document& d) { d["runs"] = nullptr; }},
        {"run not an object", [](Document& d) { d["runs"] = Document::array({1}); }},
        {"top level a list", [](Document& d) { d = Document::array({d}); }},
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty result is the whole expectation, as a refused document yields no partial data
        // and no reason.
        EXPECT_FALSE(read_edited(c.edit).has_value());
    }
}

// Returns a new record on each call, so an edit in one case cannot leak into the next. The two
// literals are joined by the compiler into one JSON text.
Document valid_run() {
    return Document::parse(R"({"id":"00112233445566778899aabbccddeeff","score":1200,"water":14,"assisted":false,)"
                           R"("duration_ms":65432,"pending":false,"rules":2,"seed":77})");
}

TEST(ProfileDocument, RunRecordRules) {
    struct Case {
        const char* what;
        std::function<void(Document&)> edit;
        bool readable;
    };
    // A number must be whole and not negative, whatever its notation: 1.0e6 passes, 3.5 and -5 do
    // not. The counter limit does not apply to a run's score, so 5e12 is readable here. The rules
    // and seed may be absent or of any type, so code that uses them later cannot rely on their
    // shape.
    const Case cases[] = {
        {"as written", [](Document&) {}, true},
        {"without rules and seed", [](Document& r) { r.erase("rules"); r.erase("seed"); }, true},
        {"rules and seed of any shape", [](Document& r) { r["rules"] = "x"; r["seed"] = Document::array(); }, true},
        {"score 1.0e6", [](Document& r) { r["score"] = 1.0e6; }, true},
        {"score above the counter limit", [](Document& r) { r["score"] = 5e12; }, true},
        {"score -5", [](Document& r) { r["score"] = -5; }, false},
        {"score 3.5", [](Document& r) { r["score"] = 3.5; }, false},
        {"score as text", [](Document& r) { r["score"] = "5"; }, false},
        {"water missing", [](Document& r) { r.erase("water"); }, false},
        {"duration_ms -1", [](Document& r) { r["duration_ms"] = -1; }, false},
        {"without pending", [](Document& r) { r.erase("pending"); }, false},
        {"pending as number", [](Document& r) { r["pending"] = 1; }, false},
        {"assisted as text", [](Document& r) { r["assisted"] = "false"; }, false},
        {"id a number", [](Document& r) { r["id"] = 5; }, false},
        {"id missing", [](Document& r) { r.erase("id"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document run = valid_run();
        c.edit(run);
        // The lambda refers to the local run, which is fine because read_edited calls it before
        // returning. One unreadable run refuses the whole document rather than being dropped from
        // the list.
        const std::optional<Document> read = read_edited([&](Document& d) { d["runs"].push_back(run); });
        EXPECT_EQ(read.has_value(), c.readable);
        if (read) {
            EXPECT_EQ((*read)["runs"][0], run) << "run numbers stay as read";
        }
    }
}

// Here the document must stay readable, and check looks at what the reader put in place of the odd
// value. Cases with an empty check only assert acceptance.
TEST(ProfileDocument, RulesThatRepair) {
    struct Case {
        const char* what;
        std::function<void(Document&)> edit;
        std::function<void(const Document&)> check;
    };
    const Case cases[] = {
        {"version 1.0", [](Document& d) { d["version"] = 1.0; }, [](const Document&) {}},
        {"upper-case id", [](Document& d) { d["profile_id"] = "ABCDEF0123456789ABCDEF01"; }, [](const Document&) {}},
        {"water 12.0 reads as 12", [](Document& d) { d["water"] = 12.0; },
         [](const Document& d) {
             // The type is checked separately because the JSON library compares numbers by value:
             // 12.0 equals 12, so the next line alone would pass without any conversion.
             EXPECT_TRUE(d["water"].is_number_integer());
             EXPECT_EQ(d["water"], 12);
         }},
        {"water at the limit", [](Document& d) { d["water"] = 1e9; }, [](const Document& d) { EXPECT_EQ(d["water"], 1'000'000'000); }},
        {"ranked bests missing read as 0",
         [](Document& d) {
             // These six counters may be absent, unlike best, whose absence refuses the document.
             for (const char* key : {"league_best", "league_assisted_best", "power_best", "power_assisted_best",
                                     "unified_best", "unified_assisted_best"}) {
                 d.erase(key);
             }
         },
         [](const Document& d) {
             EXPECT_EQ(d["league_best"], 0);
             EXPECT_EQ(d["unified_assisted_best"], 0);
         }},
        {"music 1.7 reads as 1.0", [](Document& d) { d["prefs"]["music_volume"] = 1.7; },
         [](const Document& d) { EXPECT_EQ(d["prefs"]["music_volume"], 1.0); }},
        {"music as text reads as 0.55", [](Document& d) { d["prefs"]["music_volume"] = "loud"; },
         [](const Document& d) { EXPECT_EQ(d["prefs"]["music_volume"], 0.55); }},
        {"ui volume -3 reads as 0", [](Document& d) { d["prefs"]["ui_volume"] = -3; },
         [](const Document& d) { EXPECT_EQ(d["prefs"]["ui_volume"], 0.0); }},
        {"gameplay volume missing reads as 0.8", [](Document& d) { d["prefs"].erase("gameplay_volume"); },
         [](const Document& d) { EXPECT_EQ(d["prefs"]["gameplay_volume"], 0.8); }},
        {"reduced_audio as text reads as false", [](Document& d) { d["prefs"]["reduced_audio"] = "yes"; },
         [](const Document& d) { EXPECT_EQ(d["prefs"]["reduced_audio"], false); }},
        {"quiz answers [0, 3] read as empty, day kept",
         [](Document& d) {
             d["quiz_day"] = 20089;
             // Answers run from 0 to 2, so the 3 is out of range. It costs the whole list,
             // including the good 0, but not the day.
             d["quiz_answers"] = Document::array({0, 3});
         },
         [](const Document& d) {
             EXPECT_EQ(d["quiz_day"], 20089);
             EXPECT_EQ(d["quiz_answers"], Document::array());
         }},
        {"first-meeting cards seen are kept", [](Document& d) { d["lessons_seen"] = Document::array({"glue", "vape"}); },
         [](const Document& d) { EXPECT_EQ(d["lessons_seen"], Document::array({"glue", "vape"})); }},
        {"a damaged list of cards seen reads as none seen", [](Document& d) { d["lessons_seen"] = Document::array({"glue", 7}); },
         [](const Document& d) { EXPECT_FALSE(d.contains("lessons_seen")); }},
        {"cards seen as text read as none seen", [](Document& d) { d["lessons_seen"] = "glue"; },
         [](const Document& d) { EXPECT_FALSE(d.contains("lessons_seen")); }},
        {"quiz day -4 reads as 0 with empty answers",
         [](Document& d) {
             d["quiz_day"] = -4;
             // The answer 1 is valid by itself, but answers belong to a day, so they go when the
             // day is unusable.
             d["quiz_answers"] = Document::array({1});
         },
         [](const Document& d) {
             EXPECT_EQ(d["quiz_day"], 0);
             EXPECT_EQ(d["quiz_answers"], Document::array());
         }},
        {"quiz day 2.0 and answers [1.0, 2] read as integers",
         [](Document& d) {
             // Whole numbers with a fraction part are turned into integers both for the day and
             // inside the list.
             d["quiz_day"] = 2.0;
             d["quiz_answers"] = Document::array({1.0, 2});
         },
         [](const Document& d) {
             EXPECT_TRUE(d["quiz_day"].is_number_integer());
             EXPECT_EQ(d["quiz_answers"], Document::array({1, 2}));
             EXPECT_TRUE(d["quiz_answers"][0].is_number_integer());
         }},
        {"four quiz answers read as empty", [](Document& d) { d["quiz_answers"] = Document::array({0, 1, 2, 0}); },
         [](const Document& d) { EXPECT_EQ(d["quiz_answers"], Document::array()); }},
        {"quiz day null reads as 0 with empty answers",
         [](Document& d) {
             // A null takes the same repair as a negative day, whereas a null in water refuses the
             // document.
             d["quiz_day"] = nullptr;
             d["quiz_answers"] = Document::array({1});
         },
         [](const Document& d) {
             EXPECT_EQ(d["quiz_day"], 0);
             EXPECT_EQ(d["quiz_answers"], Document::array());
         }},
        {"quiz day beyond 3,000,000 reads as 0", [](Document& d) { d["quiz_day"] = 3'000'001; },
         [](const Document& d) { EXPECT_EQ(d["quiz_day"], 0); }},
        {"quiz missing", [](Document& d) { d.erase("quiz_day"); d.erase("quiz_answers"); },
         [](const Document& d) {
             EXPECT_EQ(d["quiz_day"], 0);
             EXPECT_EQ(d["quiz_answers"], Document::array());
         }},
        {"quiz missing where adding both keys moves the others",  // 31 keys fill the first 32 places
         [](Document& d) {
             d.erase("quiz_day");
             d.erase("quiz_answers");
             // The fresh document has 21 keys, so 19 remain and the loop adds extra0 to extra11 to
             // reach 31. Putting back two keys makes 33, one more than 32 places hold, so the
             // storage moves during the repair. A reference to another value taken before the
             // insertion would dangle.
             for (int i = 0; d.size() < 31; ++i) d["extra" + std::to_string(i)] = i;
         },
         [](const Document& d) {
             EXPECT_EQ(d["quiz_day"], 0);
             EXPECT_EQ(d["quiz_answers"], Document::array());
         }},
        {"runs missing read as empty", [](Document& d) { d.erase("runs"); },
         [](const Document& d) { EXPECT_EQ(d["runs"], Document::array()); }},
        {"duplicate list entries are accepted", [](Document& d) { d["owned"].push_back("ravu"); }, [](const Document&) {}},
        {"a 64-character mission", [](Document& d) { d["missions"] = Document::array({std::string(64, 'm')}); },
         [](const Document&) {}},
        {"64 characters counted as characters, not bytes",
         [](Document& d) {
             std::string text;
             // This letter takes two bytes in UTF-8, so the text has 64 characters but 128 bytes.
             // A limit of 64 applied to bytes would refuse it.
             for (int i = 0; i < 64; ++i) text += "\u00e9";
             d["missions"] = Document::array({text});
         },
         [](const Document&) {}},
        {"unknown keys are carried through",
         [](Document& d) {
             // One unknown key is placed at the top level and one inside prefs, since a repair
             // that rebuilt either object from known keys would lose them.
             d["future"] = Document::object({{"a", 1}});
             d["prefs"]["font"] = "large";
         },
         [](const Document& d) {
             EXPECT_EQ(d["future"]["a"], 1);
             EXPECT_EQ(d["prefs"]["font"], "large");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Document> read = read_edited(c.edit);
        // Has to be an assertion that stops the test, because the check below dereferences the
        // result.
        ASSERT_TRUE(read.has_value());
        c.check(*read);
    }
}

TEST(ProfileDocument, DamagedText) {
    const std::string good = fresh_document().dump();
    // The text is 200,000 bytes, well within the size limit, so it has to be refused for its
    // depth. A reader that recursed once per bracket could run out of stack.
    std::string nested(100'000, '[');
    nested += std::string(100'000, ']');
    std::string deep_unknown = good;
    // Position 1 is just behind the opening brace, so this adds an otherwise harmless unknown
    // member. The depth limit covers values the reader has no use for as well.
    deep_unknown.insert(1, "\"deep\":" + std::string(70, '[') + std::string(70, ']') + ",");
    std::string bad_utf8 = good;
    // The bytes 0xff and 0xfe do not occur in UTF-8. Four bytes replace four and the quotes stay,
    // so the JSON structure is intact and only the encoding is wrong.
    bad_utf8.replace(bad_utf8.find("ravu"), 4, "r\xff\xfeu");
    struct Case { const char* what; std::string text; };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"not JSON", "hello, world"},
        {"a JSON string", "\"{}\""},
        {"a JSON number", "1"},
        {"trailing garbage", good + "x"},
        {"two documents", good + good},
        {"duplicate key", "{\"version\":1," + good.substr(1)},
        {"duplicate key in prefs", [&] {
             std::string t = good;
             // A parser that keeps the last of two equal keys would read sound as true and hide
             // the conflict. Repeats are refused inside nested objects too, and even when both
             // values agree, as with the version above.
             t.insert(t.find("\"sound\":true") , "\"sound\":false,");
             return t;
         }()},
        {"NaN", [&] {
             std::string t = good;
             // The 9 is the length of the searched text, quotes, colon and zero included. It
             // relies on a fresh profile having no water and on dump writing no spaces; if the
             // text were not found, replace would throw.
             t.replace(t.find("\"water\":0"), 9, "\"water\":NaN");
             return t;
         }()},
        {"Infinity", [&] {
             std::string t = good;
             t.replace(t.find("\"water\":0"), 9, "\"water\":Infinity");
             return t;
         }()},
        {"number overflow", [&] {
             std::string t = good;
             // The largest double is about 1.8e308, so 1e400 has no finite value.
             t.replace(t.find("\"water\":0"), 9, "\"water\":1e400");
             return t;
         }()},
        {"deeply nested arrays", nested},
        {"deep unknown value", deep_unknown},
        {"invalid UTF-8", bad_utf8},
        {"zero bytes", std::string(100, '\0')},
        {"an object of 257 keys", [&] {
             std::string t = good;
             std::string keys;
             for (int i = 0; i < 257; ++i) keys += "\"k" + std::to_string(i) + "\":0,";
             // The substr call drops the last comma. With 257 keys the object is one above the 256
             // accepted at the end of this test.
             t.insert(1, "\"many\":{" + keys.substr(0, keys.size() - 1) + "},");
             return t;
         }()},
        {"an object of 150,000 keys", [&] {
             std::string t = "{";
             for (int i = 0; i < 150'000; ++i) t += "\"k" + std::to_string(i) + "\":0,";
             // The last comma becomes the closing brace. The text comes to about 1.69 million
             // bytes, so the size limit does not refuse it.
             t.back() = '}';
             return t;
         }()},
        {"over 2,000,000 bytes", good.substr(0, good.size() - 1) + ",\"pad\":\"" + std::string(2'000'000, 'x') + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(TovrinProfile::parse_valid(c.text).has_value());
    }
    EXPECT_TRUE(TovrinProfile::parse_valid(good).has_value()) << "the cases are edits of a readable document";

    // Large but well-formed values under keys we do not know are carried, within the size limit.
    std::string crowded = good;
    std::string objects = "[";
    while (objects.size() < 90'000) objects += "{},";
    // Each round adds three bytes to the first bracket, so the loop stops after 30,000 objects at
    // 90,001 bytes. Turning the last comma into the bracket keeps that count, which is checked
    // below.
    objects.back() = ']';
    std::string keys;
    for (int i = 0; i < 256; ++i) keys += "\"k" + std::to_string(i) + "\":0,";
    // The limit of 256 is on the keys of one object: wide just meets it, and crowd shows that a
    // list under an unknown key may hold far more items.
    crowded.insert(1, "\"crowd\":" + objects + ",\"wide\":{" + keys.substr(0, keys.size() - 1) + "},");
    const std::optional<Document> read = TovrinProfile::parse_valid(crowded);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ((*read)["crowd"].size(), 30'000u);
    EXPECT_EQ((*read)["wide"].size(), 256u);
}

}  // namespace
}  // namespace solvane
