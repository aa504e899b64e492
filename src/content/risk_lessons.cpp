/*
 * Finds the card text for a risky item met on the road. The item catalogue turns kind, look and
 * offer into a lesson id, and a search by id in the table here turns that into the text. Things
 * that are no risk end in null, either because their row has no lesson or because its id is not in
 * this table.
 */
#include "content/risk_lessons.h"

#include <algorithm>

#include "content/road_items.h"

namespace solvane {

namespace {

using Kind = TovrinEncounter::Kind;
using Hwindi = TovrinEncounter::Hwindi;

// A plain search that gives null for an id the table lacks. That matters for foods: an apple's row
// carries "fruit", which is a food lesson and not found here.
const RiskLesson* find(std::string_view id) {
    const auto it = std::find_if(TovrinRiskLessons::ALL.begin(), TovrinRiskLessons::ALL.end(),
                                 [&](const RiskLesson& lesson) { return lesson.id == id; });
    return it == TovrinRiskLessons::ALL.end() ? nullptr : &*it;
}

}  // namespace

// An id must match the catalogue's lesson strings and stay apart from the food lesson ids, or a
// food would get a risk card. Ids are also kept in the profile, so renaming one cuts the link to
// cards a player has already seen.
const std::array<RiskLesson, 19> TovrinRiskLessons::ALL = {{
    {"beer", "Beer is real alcohol. Like every drink, it slows your balance, reactions and judgement."},
    {"wine", "Wine is stronger than beer. In a growing brain, alcohol makes learning and remembering harder."},
    {"spirits", "Spirits are very strong: one sachet holds several drinks. Only time, not coffee, sobers you up."},
    {"sorghum_beer", "Sorghum beer is still alcohol. Starting to drink young makes a drinking problem later more likely."},
    {"cooler", "Sweet and fizzy, but real alcohol, often as strong as beer. It slows a player’s reactions and recovery."},
    {"home_brew", "Home brew has no label. It can be far stronger than it looks, or even poisonous."},
    {"pills_to_get_high", "Pills from a dealer can hold anything and can stop breathing. "
                          "Your own medicine, taken as told, helps."},
    {"someone_elses_pills", "Medicine is made for one person. Someone else’s pills can harm you; "
                            "your own, taken as prescribed, help you."},
    {"cough_syrup", "Cough syrup drunk to get high can slow breathing and hook you. "
                    "Taken as the label says, it helps."},
    {"meth", "Meth hooks very fast. It harms the heart, the teeth and a brain that is still growing."},
    {"powder", "An unknown powder can hold anything, even poison. Some mixes stop the breathing."},
    {"mbanje", "Mbanje slows your reactions and makes learning and remembering harder for hours."},
    {"glue", "Sniffing glue can stop the heart, even the first time, and it harms the brain."},
    {"vape", "Sweet flavours hide it: most vapes hold nicotine, which hooks a young brain, often within weeks."},
    {"laced_vape", "Laced means something was secretly added. A laced vape can hold strong drugs."},
    {"drink_offer", "A drink from the kombi: you can say no and keep moving. That is a strong choice."},
    {"packet_offer", "Never take a packet from a stranger: you can’t know what is inside. Say no, move on."},
    {"alcohol", "Alcohol slows your reactions and clouds your judgement, whatever the drink."},
    {"drug", "Drugs can hold anything. Say no, move away and talk to someone you trust."},
}};

const RiskLesson* TovrinRiskLessons::of(Kind kind, int variant, Hwindi offer) {
    // An offer outranks kind and look, so a BEER offer gives "drink_offer" whatever the other two
    // say. Without an offer, ALCOHOL look 3 gives "spirits", and the unlisted look 1 gives the
    // general "alcohol".
    const std::string_view id = TovrinItems::lookup(kind, variant, offer).lesson;
    // Crates and the reaching arm have no lesson, so they stop here.
    return id.empty() ? nullptr : find(id);
}

}  // namespace solvane
