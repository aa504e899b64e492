// The quiz's questions, written for players of about 12 to 16: plain words, honest reasons,
// no scare stories. Each topic uses every answer position at least twice. The form never gives
// the answer away: the three options open differently, firm and hedged words sit on right and
// wrong options alike, the right one is seldom the longest, and some wrong ones overstate harm.
// Every answer is something the run's own cards say.
#include "content/daily_quiz.h"

namespace solvane {

// The outer index is the topic (0 alcohol, 1 nicotine and other drugs, 2 food) and must keep that
// order, since answer i is scored against topic i. The number after the options is the zero-based
// place of the right one: in the first question 1 means "It makes learning and remembering
// harder". Reorder options and that number must move with them. A topic with fewer than seven rows
// still compiles, the rest becoming blank questions. Adjacent literals join with nothing between
// them, so the first part of an explanation ends in a space.
const std::array<std::array<TovrinQuizQuestion, TovrinDailyQuiz::QUESTIONS_PER_TOPIC>, 3> TovrinDailyQuiz::BANK = {{
    {{
        {"What can drinking alcohol do to a teenager’s memory?",
         {"Beer is too weak to affect it", "It makes learning and remembering harder",
          "Drinking may help you relax and study better"},
         1,
         "A teenage brain is still growing, and alcohol slows the parts of it that store new memories. "
         "Beer counts too: a can holds about as much alcohol as a glass of wine or a tot of spirits."},
        {"A friend says strong coffee will sober someone up after drinking: is that true?",
         {"No: only time clears alcohol from the blood", "Coffee can speed it up if it is strong",
          "True, especially with a cold shower and some food"},
         0,
         "Coffee or a cold shower can make someone feel more awake, but only time clears alcohol from the blood, and that takes hours. "
         "One big bottle, carton or sachet can hold several drinks’ worth, so they may not be safe to drive or ride for a long time."},
        {"The person offering you a lift home has been drinking: what is the safest choice?",
         {"Go along if the trip is short", "Trust them if they say they feel fine", "Say no and find another way home"},
         2,
         "Alcohol slows a driver’s reactions and judgement, even on a short trip and even when they feel fine. "
         "It is always okay to say no: walk with friends, take a kombi or ask an adult you trust nearby to help you get home."},
        {"Why are people who have been drinking more likely to get hurt?",
         {"Spirits can do that, but beer never does", "All drinks slow balance, reactions and judgement",
          "A drink makes people stronger and safer"},
         1,
         "Alcohol slows the messages between the brain and the body, so people trip, fall and misjudge risks more easily, even when they feel strong. "
         "Beer, coolers, wine and spirits all do this, and many injuries among young people happen after drinking."},
        {"At a party, friends keep pushing you to have a drink: what is a good way to handle it?",
         {"Drink a little so they stop asking", "Walk off alone without telling anyone", "Say no and suggest something else to do"},
         2,
         "A clear, friendly no is enough, and you do not owe anyone a reason. "
         "Real friends respect it; holding a cold drink or water helps, and if you leave, tell someone you trust where you are going."},
        {"Why is it risky to start drinking alcohol as a teenager?",
         {"It makes a drinking problem later more likely", "Just one sip harms the brain for life",
          "Weekends are fine, it is daily drinking that harms"},
         0,
         "One sip does not harm a brain for life, but the brain keeps developing until the mid-twenties, and weekend drinking counts too. "
         "Starting young makes it more likely that drinking turns into a habit that is hard to control later."},
        {"How does drinking alcohol affect a football player?",
         {"A beer after a match helps the body recover", "Reactions and recovery both get slower",
          "It calms nerves, so players often play better"},
         1,
         "Alcohol dries the body out, disturbs sleep and slows reactions, so players recover more slowly and play below their best. "
         "That is why many top players choose not to drink."},
    }},
    {{
        {"What makes vapes and cigarettes so hard to stop using?",
         {"The sweet taste that people get used to", "Water vapour, which feels good to breathe",
          "Nicotine, which the body soon comes to need"},
         2,
         "Nicotine is strongly addictive, and a young brain can get hooked faster than an adult one. "
         "Many people start with a few puffs and then find it hard to stop."},
        {"Someone used mbanje (cannabis) earlier today: how might it affect them in class?",
         {"It calms them, so they focus better", "Focusing and remembering get harder, not easier",
          "Not at all, since it is a natural plant"},
         1,
         "Being a plant does not make it harmless. "
         "Mbanje can make it harder to concentrate, learn and remember for hours after use, and for longer in people who use it often."},
        {"What is in the cloud that comes out of a vape?",
         {"Nicotine, chemicals and tiny particles", "Only water vapour, like steam from a kettle",
          "Water and flavour, which are harmless"},
         0,
         "Vape aerosol is not just water. "
         "It can hold nicotine, flavouring chemicals and tiny particles, including traces of metal, that are breathed deep into the lungs."},
        {"Why can drugs do more lasting harm to teenagers than to adults?",
         {"The teenage brain is still developing", "They do not, young people bounce back fast",
          "Trying them once or twice is harmless"},
         0,
         "The brain keeps building and linking its parts until about age 25, and drugs can get in the way of learning, mood and self-control. "
         "Even once is not always safe: sniffing glue can stop the heart, and an unknown pill or powder can hold poison."},
        {"Thandi takes HIV medicine every day, as the clinic nurse told her: what is true?",
         {"She should stop, daily pills get you hooked", "It helps her: she should not skip a dose",
          "Sharing some pills with a sick friend is kind"},
         1,
         "Your own medicine, taken the way the nurse, doctor or pharmacist said, keeps you well, for HIV, TB, asthma or anything else. "
         "Medicine turns risky when it is someone else’s or taken to get high, so never share it."},
        {"Many vapes come in sweet, fruity flavours: what does that tell you?",
         {"Fruity ones are milder than plain ones", "Nothing about safety: many hold nicotine",
          "Sweet flavours mean there is no nicotine"},
         1,
         "Sweet flavours make vaping seem harmless and are aimed at young people, but the taste says nothing about what is inside. "
         "Many flavoured vapes hold a lot of nicotine, and a laced one can hold other drugs."},
        {"Can someone get hooked on nicotine before they vape every day?",
         {"No, getting hooked takes years of daily use", "Only people with a weak will get hooked",
          "Yes, cravings can start within a few weeks"},
         2,
         "Young people can feel cravings for nicotine within weeks, before they vape every day, and a strong will does not stop it. "
         "Noticing cravings early is a good moment to ask for help to stop: the clinic nurse can help."},
    }},
    {{
        {"Which snack gives you lasting energy after school?",
         {"Fruit and a handful of groundnuts", "Fizzy drink, since sugar is quick energy",
          "Sweets, which keep you going for hours"},
         0,
         "Fruit and groundnuts bring fibre, vitamins and some protein, so their energy lasts. "
         "Fizzy drinks and sweets do not keep you going: you are soon hungry and tired again, and the sugar harms your teeth."},
        {"Why is it good to eat vegetables and fruit of many different colours?",
         {"Eating lots of one kind works as well", "Only the green ones have vitamins",
          "Each colour brings its own vitamins"},
         2,
         "Each vegetable and fruit has its own mix of vitamins, minerals and fibre. "
         "Eating a variety, such as covo, carrots, tomatoes, pumpkin and oranges, gives the body more of what it needs."},
        {"Which breakfast will keep you going until lunch?",
         {"An energy drink, for the caffeine kick", "Porridge with some fruit or milk", "Black tea with lots of sugar"},
         1,
         "Porridge of maize meal, oats or sorghum releases its energy slowly and helps you concentrate, and fruit or milk adds more. "
         "Energy drinks are not for young people: their caffeine can make the heart race and spoil sleep, and their sugar does not last."},
        {"What do beans, cowpeas and lentils give your body?",
         {"Not much: only meat gives real protein", "Mostly starch, like white bread", "Protein, fibre and iron at a low cost"},
         2,
         "Beans, cowpeas and lentils, called pulses, are a filling source of protein, fibre, iron and other minerals. "
         "They help muscles grow and keep digestion healthy, for little money."},
        {"Which is better for you: a whole orange or a glass of strained orange juice?",
         {"The orange: it keeps all its fibre", "Juice, because it has more vitamins", "Both are the same, juice is fruit too"},
         0,
         "Straining takes out most of the fibre, so the sugar in juice reaches the blood faster and fills you up less. "
         "The whole fruit gives the vitamins plus the fibre."},
        {"Is a plate of dried kapenta (small fish) a good food?",
         {"No, the tiny bones make it dangerous", "Yes: it gives protein, iron and calcium", "Fish is fatty, so keep it for treats"},
         1,
         "Kapenta are eaten whole, and their soft bones add calcium for strong bones and teeth, along with protein and iron. "
         "Dried fish keeps without a fridge, which makes it a handy, cheap choice."},
        {"What makes a plate of sadza, beans and leafy greens a good meal?",
         {"It has it all: energy, protein and vitamins", "Nothing much: a good meal always needs meat",
          "Starch fills you up, and that is all"},
         0,
         "Sadza gives energy, beans add protein and fibre, and greens like covo or pumpkin leaves bring vitamins and minerals. "
         "Together they make a balanced plate that does not cost much, with or without meat."},
    }},
}};

}  // namespace solvane
