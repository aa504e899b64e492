/*
 * Checks which question each topic shows on a given day, when that day changes, how answers are
 * scored, and whether the wording of the bank gives answers away or asks what the cards do not
 * say. Dates are fixed day numbers counted from 1 January 1970, so no result depends on when the
 * tests run. The bank tests walk BANK itself, several of them through words_of and holds_any, so
 * rewording a question, an option or a card can fail them. The time zone is the one piece of state
 * shared by the whole process, and the midnight test clears its setting before it ends.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <set>

#include "content/daily_quiz.h"
#include "content/food_lessons.h"
#include "content/risk_lessons.h"

namespace solvane {
namespace {

TEST(DailyQuiz, RotationPositions) {
    struct Case { std::int64_t day; int positions[3]; };
    // The rows fit (day % 7 + topic * (day / 7)) % 7. Day 20089 is day 6 of block 2869, so topic 1
    // gives (6 + 2869) % 7 = 5 and topic 2 gives (6 + 5738) % 7 = 4. One day later a new block
    // starts and all three are back at 0.
    const Case cases[] = {
        {0, {0, 0, 0}}, {7, {0, 1, 2}}, {13, {6, 0, 1}}, {14, {0, 2, 4}}, {20089, {6, 5, 4}}, {20090, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        for (int topic = 0; topic < 3; ++topic) {
            EXPECT_EQ(TovrinDailyQuiz::position(c.day, topic), c.positions[topic]);
            // Addresses are compared, so question has to return a reference into BANK and not a
            // copy.
            EXPECT_EQ(&TovrinDailyQuiz::question(c.day, topic),
                      &TovrinDailyQuiz::BANK[topic][static_cast<std::size_t>(c.positions[topic])]);
        }
    }
}

TEST(DailyQuiz, EveryBlockOfSevenDaysShowsEachQuestionOnce) {
    // Blocks start at multiples of 7: block 2869 covers days 20083 to 20089, and block 2870 starts
    // at 20090.
    for (std::int64_t block : {0, 1, 5, 2869, 2870}) {
        for (int topic = 0; topic < 3; ++topic) {
            std::set<int> seen;
            for (std::int64_t day = block * 7; day < block * 7 + 7; ++day) seen.insert(TovrinDailyQuiz::position(day, topic));
            EXPECT_EQ(seen.size(), 7u) << "block " << block << " topic " << topic;
        }
    }
}

TEST(DailyQuiz, CalendarDays) {
    EXPECT_EQ(TovrinDailyQuiz::civil_day(1970, 1, 1), 0);
    EXPECT_EQ(TovrinDailyQuiz::civil_day(2025, 1, 1), 20089);
    // 2024 has 366 days and so starts at 20089 - 366 = 19723; 29 February comes 59 days later.
    EXPECT_EQ(TovrinDailyQuiz::civil_day(2024, 2, 29), 19782);
    EXPECT_EQ(TovrinDailyQuiz::civil_day(2024, 3, 1), 19783);
}

TEST(DailyQuiz, DayTurnsOverAtLocalMidnight) {
    // Two hours east of UTC: 21:59 and 22:01 UTC on 31 December 2024 fall on either side of local midnight.
    setenv("TZ", "CAT-2", 1);
    // Makes the C library read TZ again. POSIX counts offsets westward, so "CAT-2" means two hours
    // ahead of UTC.
    tzset();
    const std::time_t before = static_cast<std::time_t>(20088) * 86400 + 21 * 3600 + 59 * 60;
    EXPECT_EQ(TovrinDailyQuiz::local_day(before), 20088);
    // Two minutes take the local clock from 23:59 to 00:01.
    EXPECT_EQ(TovrinDailyQuiz::local_day(before + 120), 20089);
    // Midnight UTC is 02:00 local time, and the day must not turn over a second time there.
    EXPECT_EQ(TovrinDailyQuiz::local_day(static_cast<std::time_t>(20089) * 86400), 20089);
    // Without this, later tests in the same process would run in the zone set above.
    unsetenv("TZ");
    tzset();
}

TEST(DailyQuiz, Score) {
    const std::int64_t day = 20089;
    const std::vector<int> right = {TovrinDailyQuiz::question(day, 0).correct, TovrinDailyQuiz::question(day, 1).correct,
                                    TovrinDailyQuiz::question(day, 2).correct};
    EXPECT_EQ(TovrinDailyQuiz::score(day, {}), 0);
    EXPECT_EQ(TovrinDailyQuiz::score(day, right), 3);
    EXPECT_EQ(TovrinDailyQuiz::score(day, {right[0]}), 1);
    // Adding 1 modulo 3 always picks a different option, 2 becoming 0, so the first answer is
    // wrong and only the second scores.
    EXPECT_EQ(TovrinDailyQuiz::score(day, {(right[0] + 1) % 3, right[1]}), 1);
    // A fourth answer has no question to match and adds nothing, even though it repeats a right
    // one.
    EXPECT_EQ(TovrinDailyQuiz::score(day, {right[0], right[1], right[2], right[0]}), 3);
    // The same answers on other days meet other questions.
    std::set<int> scores;
    for (std::int64_t other = day; other < day + 7; ++other) scores.insert(TovrinDailyQuiz::score(other, right));
    // The first day scores 3, so a second value shows that the day really changes which questions
    // are marked.
    EXPECT_GT(scores.size(), 1u);
}

TEST(DailyQuiz, BankShape) {
    for (std::size_t topic = 0; topic < TovrinDailyQuiz::BANK.size(); ++topic) {
        int correct_at[3] = {0, 0, 0};
        std::set<std::string_view> prompts;
        for (const TovrinQuizQuestion& q : TovrinDailyQuiz::BANK[topic]) {
            SCOPED_TRACE(q.prompt);
            // These two are fatal because the value indexes correct_at on the next step.
            ASSERT_GE(q.correct, 0);
            ASSERT_LE(q.correct, 2);
            ++correct_at[q.correct];
            EXPECT_TRUE(prompts.insert(q.prompt).second) << "repeated prompt";
            EXPECT_EQ(q.prompt.back(), '?');
            const std::set<std::string_view> options(q.options.begin(), q.options.end());
            EXPECT_EQ(options.size(), 3u) << "options must differ";
            for (std::string_view option : q.options) EXPECT_FALSE(option.empty());
            // One or two sentences.
            std::size_t sentences = 0;
            // Sentences are counted by full stops alone, so an abbreviation or a decimal such as
            // 1.5 would count as one more.
            for (char ch : q.explanation) sentences += ch == '.' ? 1 : 0;
            EXPECT_GE(sentences, 1u);
            EXPECT_LE(sentences, 2u);
            EXPECT_EQ(q.explanation.back(), '.');
        }
        for (int position = 0; position < 3; ++position) {
            // Seven questions with at least two right answers in each position can only split 3,
            // 2, 2, so always choosing the same position wins at most three.
            EXPECT_GE(correct_at[position], 2) << "topic " << topic << " position " << position;
        }
    }
}

// The words of an option, lower case, split at anything that is not a letter or an apostrophe.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // Runs one step past the end and reads a space there, so the last word is stored by the same
    // branch as the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const unsigned char ch = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        // Multi-byte characters (the typographic apostrophe) stay inside a word.
        if (std::isalpha(ch) || ch == '\'' || ch >= 0x80) {
            // Bytes of a multi-byte character are joined one at a time, which lets "can’t" match
            // its entry in FIRM. A dash outside ASCII would join its neighbours into one word in
            // the same way.
            word += static_cast<char>(std::tolower(ch));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Compares whole words, so "no" is not found in "know". The list has to be in lower case, as the
// words are.
bool holds_any(std::string_view option, const std::set<std::string>& list) {
    for (const std::string& word : words_of(option))
        if (list.count(word)) return true;
    return false;
}

const std::set<std::string> FIRM = {"only", "nothing", "none", "no", "not", "never", "always",
                                    "all", "every", "cannot", "can’t", "just"};
const std::set<std::string> HEDGED = {"can", "may", "might", "often", "most", "mostly", "some", "many", "usually", "could"};

// The odd one out is never the answer by its opening: no two options of a question begin alike.
TEST(DailyQuiz, NoTwoOptionsOpenAlike) {
    for (const auto& topic : TovrinDailyQuiz::BANK) {
        for (const TovrinQuizQuestion& q : topic) {
            SCOPED_TRACE(q.prompt);
            std::set<std::string> openings;
            // Takes the first word, so each option needs at least one; an option of digits alone
            // would leave nothing to take.
            for (std::string_view option : q.options) openings.insert(words_of(option).front());
            EXPECT_EQ(openings.size(), 3u);
        }
    }
}

// A player who picks by the tone of the words does no better than half the time: the one option
// without a firm word (only, never, not…), the one hedged option (can, often…) or the one firm one.
TEST(DailyQuiz, ToneOfTheWordsGivesNoAnswerAway) {
    struct Strategy { const char* name; std::function<bool(std::string_view)> picks; };
    const Strategy strategies[] = {
        {"the only option without a firm word", [](std::string_view o) { return !holds_any(o, FIRM); }},
        {"the only hedged option", [](std::string_view o) { return holds_any(o, HEDGED); }},
        {"the only firm option", [](std::string_view o) { return holds_any(o, FIRM); }},
    };
    for (const Strategy& strategy : strategies) {
        SCOPED_TRACE(strategy.name);
        int plays = 0, wins = 0;
        for (const auto& topic : TovrinDailyQuiz::BANK) {
            for (const TovrinQuizQuestion& q : topic) {
                std::vector<int> picked;
                for (int i = 0; i < 3; ++i)
                    if (strategy.picks(q.options[static_cast<std::size_t>(i)])) picked.push_back(i);
                // A strategy plays only where it points to a single option; with none or several
                // matches it gives no advice.
                if (picked.size() != 1) continue;
                ++plays;
                wins += picked.front() == q.correct;
            }
        }
        // Doubling the wins avoids a rounded division: 9 plays allow 4 wins. A strategy that never
        // plays passes with 0 against 0.
        EXPECT_LE(2 * wins, plays) << wins << " of " << plays;
    }
    // Firm words stand on right answers too, and hedged ones on wrong answers.
    int firm_right = 0, hedged_wrong = 0;
    for (const auto& topic : TovrinDailyQuiz::BANK) {
        for (const TovrinQuizQuestion& q : topic) {
            for (int i = 0; i < 3; ++i) {
                const std::string_view option = q.options[static_cast<std::size_t>(i)];
                if (i == q.correct) firm_right += holds_any(option, FIRM);
                else hedged_wrong += holds_any(option, HEDGED);
            }
        }
    }
    // These minimums stop the check above from being met by simply stripping the bank of firm and
    // hedged words.
    EXPECT_GE(firm_right, 5);
    EXPECT_GE(hedged_wrong, 5);
}

// Medicine is not only a danger: one question says that one's own medicine, taken as told, helps.
TEST(DailyQuiz, OneQuestionTreatsOwnMedicineAsHelp) {
    int found = 0;
    for (const TovrinQuizQuestion& q : TovrinDailyQuiz::BANK[1]) {
        // The question is found by a phrase in its explanation, so rewording that phrase makes the
        // count below 0.
        if (q.explanation.find("Your own medicine") == std::string_view::npos) continue;
        ++found;
        EXPECT_NE(q.options[static_cast<std::size_t>(q.correct)].find("helps"), std::string_view::npos);
    }
    EXPECT_EQ(found, 1);
}

// A player who always picks the longest, or the shortest, option does no better than a guess.
TEST(DailyQuiz, OptionLengthGivesNoAnswerAway) {
    auto letters = [](std::string_view text) {
        std::size_t n = 0;
        // Continuation bytes have 10 as their top bits and are skipped: "can’t" takes 7 bytes but
        // counts as 5 characters.
        for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;  // one per UTF-8 character
        return n;
    };
    for (std::size_t topic = 0; topic < TovrinDailyQuiz::BANK.size(); ++topic) {
        int longest = 0, shortest = 0;
        for (const TovrinQuizQuestion& q : TovrinDailyQuiz::BANK[topic]) {
            const std::size_t right = letters(q.options[static_cast<std::size_t>(q.correct)]);
            // Both comparisons are strict, so a right answer that ties with another option is
            // neither longest nor shortest.
            bool above_all = true, below_all = true;
            for (int i = 0; i < 3; ++i) {
                if (i == q.correct) continue;
                const std::size_t other = letters(q.options[static_cast<std::size_t>(i)]);
                above_all = above_all && right > other;
                below_all = below_all && right < other;
            }
            longest += above_all;
            shortest += below_all;
        }
        // A pure guess wins 7 / 3, about 2.3, of a topic's seven questions, so the limit is 2.
        EXPECT_LE(longest, 2) << "topic " << topic;
        EXPECT_LE(shortest, 2) << "topic " << topic;
    }
}

// The quiz asks only what the run itself has told: every question's answer stands on one of the
// run's cards, so a player who met the items and foods can answer it.
TEST(DailyQuiz, EveryAnswerIsSaidOnACardOfTheRun) {
    // Each row ties a question to a card: asks must occur in the prompt, and says in the reason of
    // the card with that id.
    struct Case { std::size_t topic, index; const char* asks; const char* card; const char* says; };
    const Case cases[] = {
        {0, 0, "memory", "wine", "learning and remembering harder"},
        {0, 1, "coffee", "spirits", "Only time, not coffee, sobers you up"},
        {0, 2, "lift home", "beer", "reactions and judgement"},
        {0, 3, "get hurt", "beer", "Like every drink, it slows your balance"},
        {0, 4, "pushing you", "drink_offer", "you can say no"},
        {0, 5, "start drinking", "sorghum_beer", "Starting to drink young makes a drinking problem later more likely"},
        {0, 6, "football", "cooler", "slows a player’s reactions and recovery"},
        {1, 0, "hard to stop", "vape", "nicotine, which hooks"},
        {1, 1, "in class", "mbanje", "learning and remembering harder"},
        {1, 2, "cloud", "vape", "nicotine"},
        {1, 3, "teenagers", "meth", "a brain that is still growing"},
        {1, 4, "HIV medicine", "someone_elses_pills", "your own, taken as prescribed, help you"},
        {1, 5, "fruity flavours", "vape", "Sweet flavours hide it"},
        {1, 6, "every day", "vape", "often within weeks"},
        {2, 0, "snack", "fruit", "its energy lasts"},
        {2, 1, "colours", "vegetables", "Each colour of vegetable brings its own vitamins"},
        {2, 2, "breakfast", "slow_energy", "keeps you going until lunch"},
        {2, 3, "beans", "pulses", "protein, fibre and iron"},
        {2, 4, "juice", "fruit", "keeps its fibre"},
        {2, 5, "kapenta", "protein", "soft bones add calcium"},
        {2, 6, "sadza", "plate", "a balanced plate"},
    };
    // Risk lessons are searched first, so they win if an id is in both lists. An unknown id gives
    // an empty text, in which no phrase is found, so the row fails.
    const auto card = [](std::string_view id) -> std::string_view {
        for (const RiskLesson& lesson : TovrinRiskLessons::ALL)
            if (lesson.id == id) return lesson.reason;
        for (const RiskLesson& lesson : TovrinFoodLessons::ALL)
            if (lesson.id == id) return lesson.reason;
        return {};
    };
    std::set<std::pair<std::size_t, std::size_t>> covered;
    for (const Case& c : cases) {
        const TovrinQuizQuestion& q = TovrinDailyQuiz::BANK[c.topic][c.index];
        SCOPED_TRACE(std::string(q.prompt));
        EXPECT_NE(q.prompt.find(c.asks), std::string_view::npos) << "the table follows the bank's order";
        // The match is exact, down to capitals and typographic apostrophes, so rewording a card
        // means updating its row.
        EXPECT_NE(card(c.card).find(c.says), std::string_view::npos) << c.card << ": " << card(c.card);
        covered.insert({c.topic, c.index});
    }
    // The set ignores repeated rows, so every question needs a row of its own, and a new question
    // fails here until it has one.
    EXPECT_EQ(covered.size(), TovrinDailyQuiz::BANK.size() * TovrinDailyQuiz::QUESTIONS_PER_TOPIC);
}

}  // namespace
}  // namespace solvane
