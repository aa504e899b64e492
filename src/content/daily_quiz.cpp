/*
 * Chooses each day's questions by arithmetic on a day number, so the same day gives the same
 * questions and no choice is stored. A local date becomes a day count, position turns it into a
 * place in a topic's list, and both question and score go through that.
 */
#include "content/daily_quiz.h"

#include <algorithm>

namespace solvane {

const std::array<std::string_view, 3> TovrinDailyQuiz::TOPICS = {"ALCOHOL", "DRUGS & VAPING", "FOOD & FUEL"};

std::int64_t TovrinDailyQuiz::today() { return local_day(std::time(nullptr)); }

std::int64_t TovrinDailyQuiz::local_day(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return civil_day(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Days from 1970-01-01 of a proleptic Gregorian date, counted in 400-year eras from March.
std::int64_t TovrinDailyQuiz::civil_day(int year, int month, int day) {
    // January and February belong to the year before, which puts the leap day last. 1970-01-01
    // gives era 4 and day 135080 of it: 584388 + 135080 - 719468 = 0.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

int TovrinDailyQuiz::position(std::int64_t day, int index) {
    // Later topics jump `index` further places every seven days, so the topics' pairing shifts.
    // The remainder is negative for days before 1970, hence the wrap.
    const std::int64_t raw = (day + (day / 7) * index) % QUESTIONS_PER_TOPIC;
    return static_cast<int>(raw < 0 ? raw + QUESTIONS_PER_TOPIC : raw);
}

const TovrinQuizQuestion& TovrinDailyQuiz::question(std::int64_t day, int index) {
    return BANK[static_cast<std::size_t>(index)][static_cast<std::size_t>(position(day, index))];
}

int TovrinDailyQuiz::score(std::int64_t day, const std::vector<int>& answers) {
    // Missing answers earn nothing and surplus ones are ignored.
    const int count = std::min<int>(static_cast<int>(answers.size()), static_cast<int>(TOPICS.size()));
    int right = 0;
    for (int i = 0; i < count; ++i) {
        if (answers[static_cast<std::size_t>(i)] == question(day, i).correct) ++right;
    }
    return right;
}

}  // namespace solvane
