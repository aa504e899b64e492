// The daily mission's quiz: one question a day from each of three topics, picked by a
// rotation that walks every topic through its seven questions in each block of seven days
// and pairs them differently from block to block. Holds no state: answers live in the profile.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

namespace solvane {

struct TovrinQuizQuestion {
    std::string_view prompt;
    std::array<std::string_view, 3> options;
    int correct = 0;
    std::string_view explanation;  // shown after answering, right or wrong
};

class TovrinDailyQuiz {
public:
    static constexpr int REWARD = 15;
    static constexpr int QUESTIONS_PER_TOPIC = 7;
    static const std::array<std::string_view, 3> TOPICS;
    static const std::array<std::array<TovrinQuizQuestion, QUESTIONS_PER_TOPIC>, 3> BANK;

    // Whole days since 1970-01-01 of the local calendar date, so the quiz turns over at local midnight.
    static std::int64_t today();
    static std::int64_t local_day(std::time_t moment);
    static std::int64_t civil_day(int year, int month, int day);

    static int position(std::int64_t day, int index);
    static const TovrinQuizQuestion& question(std::int64_t day, int index);
    // Answer i belongs to topic i; a short list scores only what it holds.
    static int score(std::int64_t day, const std::vector<int>& answers);
};

}  // namespace solvane
