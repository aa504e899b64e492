// The quiz's questions, written for players of about 12 to 16: plain words, honest reasons,
// no scare stories. Each topic uses every answer position at least twice.
#include "content/daily_quiz.h"

namespace solvane {

const std::array<std::array<TovrinQuizQuestion, TovrinDailyQuiz::QUESTIONS_PER_TOPIC>, 3> TovrinDailyQuiz::BANK = {{
    {{
        {"What can drinking alcohol do to a teenager’s memory?",
         {"Make it sharper for tests", "Make it harder to learn and remember things", "Nothing, memory is fixed by age 12"},
         1,
         "Alcohol slows the parts of the brain that store new memories, and a teenage brain is still building them. "
         "That is why people often forget parts of a night when they drank."},
        {"A friend says a strong coffee will sober someone up after drinking: is that true?",
         {"No, only time lets the body clear alcohol", "Yes, coffee takes alcohol out of the blood", "Yes, if they also take a cold shower"},
         0,
         "Coffee can make someone feel more awake, but the alcohol is still in their blood and still slows them down. "
         "Only time helps: the body clears about one drink an hour."},
        {"The person offering you a lift home has been drinking: what is the safest choice?",
         {"Get in, but wear a seatbelt", "Get in if they say they feel fine", "Say no thanks and find another way home"},
         2,
         "Alcohol slows a driver’s reactions and judgement even when they feel fine. "
         "It is always okay to say no and to call a parent, guardian or another adult you trust for a safe ride."},
        {"Why are people who have been drinking more likely to get hurt?",
         {"Alcohol makes bones weaker straight away", "Alcohol affects balance, reactions and judgement", "They are not, alcohol makes people more careful"},
         1,
         "Alcohol slows the messages between the brain and the body, so people trip, fall and misjudge risks more easily. "
         "Many injuries among young people happen after drinking."},
        {"At a party, friends keep pushing you to have a drink: what is a good way to handle it?",
         {"Drink a little so they stop asking", "Slip away without telling anyone where you are", "Say no clearly and suggest something else to do"},
         2,
         "A clear, friendly no is enough, and you do not owe anyone a reason. "
         "Real friends respect it, and it helps to have a plan, like holding your own drink or knowing who can fetch you."},
        {"Why is it risky to start drinking alcohol as a teenager?",
         {"People who start young are more likely to have problems with alcohol later", "It only becomes risky after age 30", "It makes no difference when you start"},
         0,
         "The brain keeps developing until the mid-twenties. "
         "Starting early makes it more likely that drinking turns into a habit that is hard to control later."},
        {"How does drinking alcohol affect a football player?",
         {"It gives extra energy for the second half", "It slows reactions and makes recovery after training slower", "It helps muscles grow faster"},
         1,
         "Alcohol dries the body out, disturbs sleep and slows reactions, so players recover more slowly and play below their best. "
         "That is why serious players keep away from it."},
    }},
    {{
        {"What makes vapes and cigarettes so hard to stop using?",
         {"The water vapour in them", "The sugar in them", "Nicotine, which the body quickly comes to depend on"},
         2,
         "Nicotine is strongly addictive, and a young brain can get hooked faster than an adult one. "
         "Many people start with a few puffs and then find it hard to stop."},
        {"Someone used mbanje (cannabis) earlier today: how might it affect them in class?",
         {"They will focus better than usual", "They may find it harder to pay attention and remember", "It has no effect after an hour"},
         1,
         "Cannabis can make it harder to concentrate, learn and remember for hours after use, "
         "and for longer in people who use it often."},
        {"What is in the cloud that comes out of a vape?",
         {"Tiny particles and chemicals, often with nicotine", "Only clean water vapour", "Just air with a nice smell"},
         0,
         "Vape aerosol is not just water. "
         "It can hold nicotine, flavouring chemicals and tiny particles, including traces of metal, that are breathed deep into the lungs."},
        {"Why can drugs affect teenagers more strongly than adults?",
         {"The teenage brain is still developing", "Teenagers have smaller stomachs", "They do not, everyone is affected the same"},
         0,
         "The brain keeps building and linking its parts until about age 25. "
         "Drugs can get in the way of that, affecting learning, mood and self-control."},
        {"How does cannabis affect someone riding a bicycle or driving?",
         {"It makes their reactions faster", "It only makes them hungry", "It slows their reactions and judgement"},
         2,
         "Cannabis slows reaction time and makes it harder to judge distance and speed, "
         "so riding or driving after using it makes a crash much more likely."},
        {"Vapes often come in sweet flavours like mango or bubblegum: what does that tell you?",
         {"They are healthy because they taste like fruit", "Nothing about safety: they can still be full of nicotine", "Flavoured vapes never contain nicotine"},
         1,
         "Sweet flavours make vaping seem harmless and are aimed at young people, but the taste says nothing about what is inside. "
         "Many flavoured vapes contain a lot of nicotine."},
        {"Can someone get hooked on nicotine before they vape every day?",
         {"No, only after years of daily use", "No, vaping is never addictive", "Yes, cravings can start with only now-and-then use"},
         2,
         "Studies show that young people can feel cravings for nicotine within weeks, before they use it every day. "
         "Noticing cravings early is a good moment to ask someone you trust for help to stop."},
    }},
    {{
        {"Which snack gives you lasting energy after school?",
         {"An apple or a banana with a handful of nuts", "A fizzy drink", "A packet of sweets"},
         0,
         "Fruit and nuts bring fibre, vitamins and some protein, so their energy is released slowly. "
         "Sugary drinks and sweets give a quick burst followed by a dip."},
        {"Why is it good to eat vegetables and fruit of many different colours?",
         {"Colourful food is always sweeter", "It only makes the plate look nice", "Different kinds bring different vitamins and minerals"},
         2,
         "Each vegetable and fruit has its own mix of vitamins, minerals and fibre. "
         "Eating a variety, such as leafy greens, carrots, tomatoes and oranges, helps the body get everything it needs."},
        {"Which breakfast will keep you going until lunch?",
         {"Nothing: skipping breakfast saves energy", "Porridge made from whole grains, with some fruit", "A can of energy drink"},
         1,
         "Whole grains like oats or unrefined maize meal have fibre that releases energy slowly and helps you concentrate in the morning. "
         "Adding fruit brings vitamins too."},
        {"What do beans, lentils and peas give your body?",
         {"Only sugar", "Nothing useful unless eaten with meat", "Protein and fibre at a low cost"},
         2,
         "Pulses are a cheap, filling source of protein, fibre, iron and other minerals. "
         "They help muscles grow and keep digestion healthy."},
        {"Which is better for you: a whole orange or a glass of strained orange juice?",
         {"The whole orange, because it keeps its fibre", "The juice, because it has more vitamins", "They are exactly the same"},
         0,
         "Straining takes out most of the fibre, so the sugar in juice reaches the blood faster and fills you up less. "
         "The whole fruit gives the vitamins plus the fibre."},
        {"Are frozen vegetables still a healthy choice?",
         {"No, freezing removes all the vitamins", "Yes, they keep most of their vitamins", "Only if you eat them still frozen"},
         1,
         "Vegetables are usually frozen soon after picking, which keeps most of their vitamins. "
         "They are a handy, healthy choice when fresh ones are hard to find."},
        {"What makes a plate of sadza, beans and leafy greens a good meal?",
         {"It combines energy, protein and vitamins", "It only fills you up and gives nothing else", "It has too many vegetables to be healthy"},
         0,
         "Sadza gives energy, beans add protein and fibre, and greens like covo or pumpkin leaves bring vitamins and minerals. "
         "Together they make a balanced plate that does not cost much."},
    }},
}};

}  // namespace solvane
