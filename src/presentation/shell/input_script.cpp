/*
 * Reads a script text into timed steps, one line at a time. Each line is cut into words; the first
 * is its time, and the second picks the branch of read_step that checks and stores the rest. The
 * helpers below hand their complaint back as a text, and the first one ends the parse, with the
 * line number put in front. Confining screenshots to a folder is a separate pass over the finished
 * steps.
 */
#include "presentation/shell/input_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace solvane {
namespace {

// The quotes are stripped from the text, so the flag is what still tells "play" from play later
// on.
struct Word {
    std::string text;
    bool quoted = false;
};

// The carriage return counts as blank so that lines ending in CR LF parse; otherwise it would
// stick to the last word and a time-out such as 500 would not read as a number.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line's words up to a comment; false with a message for an unclosed quote.
bool split_words(std::string_view line, std::vector<Word>& words, std::string& error) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && blank(line[i])) ++i;
        // The # is tested only where a word would begin, so a#b stays one word. A blank line or a
        // lone comment succeeds with no words.
        if (i == line.size() || line[i] == '#') return true;
        Word word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a double quote is not closed";
                return false;
            }
            // Without this check "a"b would quietly become two words.
            if (close + 1 < line.size() && !blank(line[close + 1])) {
                error = "a closing double quote must end its word";
                return false;
            }
            // With the quotes at 0 and 3 the text is the 2 characters between them; a pair with
            // nothing inside gives an empty quoted word.
            word = {std::string(line.substr(i + 1, close - i - 1)), true};
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !blank(line[i])) ++i;
            word.text = std::string(line.substr(start, i - start));
        }
        words.push_back(std::move(word));
    }
}

// Takes bare digits only: no sign, no fraction, no quotes. The limit of 12 digits keeps the value
// under 10^12, so the sum below cannot overflow.
std::optional<std::int64_t> whole_ms(const Word& word) {
    if (word.quoted || word.text.empty() || word.text.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (char c : word.text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<float> pixels(const Word& word) {
    if (word.quoted || word.text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod reports a range error through errno but does not clear it on success, so an older
    // error would be taken for this word's.
    errno = 0;
    const double value = std::strtod(word.text.c_str(), &end);
    // The end must be the end of the word, which refuses 12px, and the finite test refuses inf and
    // nan, which strtod accepts.
    if (errno != 0 || end != word.text.c_str() + word.text.size() || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return float(value);
}

// The words from `first` on as one text: a single quoted word as it is, plain words joined by a space.
std::string rest_as_text(const std::vector<Word>& words, std::size_t first, std::size_t end) {
    std::string text;
    for (std::size_t i = first; i < end; ++i) {
        // The blanks between plain words are gone by now, so several in a row come back as one
        // space; a quoted text keeps its own.
        if (i > first) text += ' ';
        text += words[i].text;
    }
    return text;
}

// A control named by `word`, for a press or a wait for it: an action id, or in double quotes a
// text or hint. The message of what is wrong, empty when all is well.
std::string read_target(const Word& word, const std::string& verb, ScriptStep& step) {
    step.text = word.text;
    step.quoted = word.quoted;
    return step.text.empty() ? "\"" + verb + "\" needs a target that is not empty" : std::string();
}

// Fills `step` from the words after its time; the message of what is wrong, empty when all is well.
std::string read_step(const std::vector<Word>& words, ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    const std::string& verb = words[1].text;
    // Counts the words after the time and the verb. The caller has made sure there are at least
    // two words, or this unsigned subtraction would wrap round.
    const std::size_t args = words.size() - 2;
    const auto wants = [&](std::size_t n, const char* form) -> std::string {
        return args == n ? std::string() : "\"" + verb + "\" takes " + form;
    };
    if (verb == "key") {
        step.kind = Kind::KEY;
        if (auto wrong = wants(1, "one key name, as in \"key Left\""); !wrong.empty()) return wrong;
        const auto key = key_from_name(words[2].text);
        if (!key) return "unknown key \"" + words[2].text + "\"";
        step.key = *key;
    } else if (verb == "tap" || verb == "swipe") {
        const bool tap = verb == "tap";
        step.kind = tap ? Kind::TAP : Kind::SWIPE;
        // The count comes before any reading: a swipe uses words 2 to 5 as its corners and word 6
        // as its duration, and they exist only if it matches.
        if (auto wrong = wants(tap ? 2 : 5, tap ? "x and y in window pixels" : "x1 y1 x2 y2 and a duration in ms");
            !wrong.empty())
            return wrong;
        float xy[4] = {};
        for (int i = 0; i < (tap ? 2 : 4); ++i) {
            const auto value = pixels(words[2 + i]);
            if (!value) return "\"" + words[2 + i].text + "\" is not a position in window pixels";
            xy[i] = *value;
        }
        step.from = {xy[0], xy[1]};
        step.to = tap ? step.from : glm::vec2(xy[2], xy[3]);
        if (!tap) {
            const auto duration = whole_ms(words[6]);
            if (!duration) return "\"" + words[6].text + "\" is not a duration in whole milliseconds";
            step.ms = *duration;
        }
    } else if (verb == "press") {
        step.kind = Kind::PRESS;
        if (auto wrong = wants(1, "an action id or a control's text in double quotes"); !wrong.empty()) return wrong;
        return read_target(words[2], verb, step);
    } else if (verb == "type") {
        step.kind = Kind::TYPE;
        if (args == 0) return "\"type\" takes the text to type";
        if (args > 1 && (words[2].quoted || words.back().quoted)) return "a quoted text to type must stand alone";
        step.text = rest_as_text(words, 2, words.size());
    } else if (verb == "wait-for") {
        step.kind = Kind::WAIT_FOR;
        if (args < 2) return "\"wait-for\" takes a text and a time-out in ms";
        // The time-out is the last word, so the text may hold numbers itself: wait-for level 2 500
        // waits for "level 2" for up to 500 ms.
        const auto timeout = whole_ms(words.back());
        if (!timeout) return "\"" + words.back().text + "\" is not a time-out in whole milliseconds";
        step.ms = *timeout;
        step.text = rest_as_text(words, 2, words.size() - 1);
        if (step.text.empty()) return "\"wait-for\" needs a text that is not empty";
    } else if (verb == "wait-shown") {
        step.kind = Kind::WAIT_SHOWN;
        // Unlike wait-for, the target here is a single word, so a text with spaces in it must be
        // quoted.
        if (auto wrong = wants(2, "an action id or a control's text in double quotes, and a time-out in ms");
            !wrong.empty())
            return wrong;
        if (auto wrong = read_target(words[2], verb, step); !wrong.empty()) return wrong;
        const auto timeout = whole_ms(words[3]);
        if (!timeout) return "\"" + words[3].text + "\" is not a time-out in whole milliseconds";
        step.ms = *timeout;
    } else if (verb == "screenshot") {
        step.kind = Kind::SCREENSHOT;
        if (auto wrong = wants(1, "one file name"); !wrong.empty()) return wrong;
        step.text = words[2].text;
        if (step.text.empty()) return "\"screenshot\" needs a file name";
    } else if (verb == "quit") {
        step.kind = Kind::QUIT;
        if (auto wrong = wants(0, "nothing after it"); !wrong.empty()) return wrong;
    } else {
        return "unknown step \"" + verb + "\" (key, tap, swipe, press, type, wait-for, wait-shown, screenshot or quit)";
    }
    return {};
}

}  // namespace

// All or nothing: one bad line discards the steps read before it.
std::optional<std::vector<ScriptStep>> parse_script(std::string_view source, std::string& error) {
    std::vector<ScriptStep> steps;
    int line_number = 0;
    std::int64_t last_ms = 0;
    while (!source.empty()) {
        ++line_number;
        const std::size_t end = source.find('\n');
        const std::string_view line = source.substr(0, end);
        // When no newline is left, the line above took the whole rest, and the emptied source ends
        // the loop.
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);

        const auto fail = [&](const std::string& message) {
            error = "line " + std::to_string(line_number) + ": " + message;
            return std::nullopt;
        };
        std::vector<Word> words;
        std::string message;
        if (!split_words(line, words, message)) return fail(message);
        // Skipped lines have already been counted, so later messages still match the file.
        if (words.empty()) continue;
        ScriptStep step;
        step.line = line_number;
        const auto at = whole_ms(words[0]);
        if (!at) return fail("a line starts with its time in whole milliseconds, not \"" + words[0].text + "\"");
        // Equal times are allowed, so several steps can fall due together and keep their order in
        // the file.
        if (*at < last_ms)
            return fail("the time " + std::to_string(*at) + " ms comes before the line above (" +
                        std::to_string(last_ms) + " ms)");
        step.at_ms = last_ms = *at;
        if (words.size() < 2) return fail("a step follows the time");
        message = read_step(words, step);
        if (!message.empty()) return fail(message);
        steps.push_back(std::move(step));
    }
    return steps;
}

// Stops at the first bad name, when earlier steps already carry the folder. It is meant to run
// once: with the folder shots, a.png becomes shots/a.png, which a second pass would refuse for its
// slash.
bool keep_screenshots_in(std::vector<ScriptStep>& steps, const std::string& folder, std::string& error) {
    for (ScriptStep& step : steps) {
        if (step.kind != ScriptStep::Kind::SCREENSHOT) continue;
        const std::string& name = step.text;
        // The two dot names hold no slash yet stand for folders, so they are tested by themselves.
        if (name == "." || name == ".." || name.find('/') != std::string::npos) {
            error = "line " + std::to_string(step.line) + ": a screenshot here is a plain file name, not \"" + name +
                    "\"";
            return false;
        }
        // The name refers to this same text; the new path is built in full before it replaces it.
        step.text = folder + "/" + name;
    }
    return true;
}

}  // namespace solvane
