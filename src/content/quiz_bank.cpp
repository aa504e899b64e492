// The quiz's questions, written for players of about 12 to 16: plain words, honest reasons,
// no scare stories. Each topic uses every answer position at least twice, and the wrong
// options are myths young people really hear, about as long as the right one.
#include "content/daily_quiz.h"

namespace solvane {

const std::array<std::array<TovrinQuizQuestion, TovrinDailyQuiz::QUESTIONS_PER_TOPIC>, 3> TovrinDailyQuiz::BANK = {{
    {{
        {"What can drinking alcohol do to a teenager’s memory?",
         {"Nothing, as long as it is only beer", "Make it harder to learn and remember", "Nothing, unless someone drinks every day"},
         1,
         "A teenage brain is still developing, and alcohol slows the parts of it that store new memories. "
         "Heavy drinking can even cause a blackout, when a person cannot remember what happened."},
        {"A friend says a strong coffee will sober someone up after drinking: is that true?",
         {"No, only time clears alcohol", "Yes, coffee takes alcohol out of the blood", "Yes, if they also take a cold shower"},
         0,
         "Coffee or a cold shower can make someone feel more awake, but only time clears alcohol from the blood, and that takes hours. "
         "One big bottle, carton or sachet can hold several drinks’ worth, so they may not be safe to drive or ride for a long time."},
        {"The person offering you a lift home has been drinking: what is the safest choice?",
         {"Get in if it is only a short trip", "Get in if they say they feel fine", "Say no and find another way home"},
         2,
         "Alcohol slows a driver’s reactions and judgement, even on a short trip and even when they feel fine. "
         "It is always okay to say no and to call a parent, guardian or another adult you trust for a safe ride."},
        {"Why are people who have been drinking more likely to get hurt?",
         {"Only when they drink spirits, not beer", "It affects balance, reactions and judgement", "They are not, a drink makes people feel stronger"},
         1,
         "Alcohol slows the messages between the brain and the body, so people trip, fall and misjudge risks more easily, even when they feel strong. "
         "Many injuries among young people happen after drinking."},
        {"At a party, friends keep pushing you to have a drink: what is a good way to handle it?",
         {"Drink a little so they stop asking", "Go off alone and tell nobody where you went", "Say no clearly and suggest something else"},
         2,
         "A clear, friendly no is enough, and you do not owe anyone a reason. "
         "Real friends respect it; holding a soft drink or water helps, and if you leave, tell someone you trust where you are going."},
        {"Why is it risky to start drinking alcohol as a teenager?",
         {"It makes alcohol problems later more likely", "It is not, starting early teaches you control", "It is not, if you only drink at weekends"},
         0,
         "The brain keeps developing until the mid-twenties. "
         "Starting early makes it more likely that drinking turns into a habit that is hard to control later."},
        {"How does drinking alcohol affect a football player?",
         {"A beer after a match helps the body recover", "It slows reactions and recovery after training", "It calms nerves, so players play better"},
         1,
         "Alcohol dries the body out, disturbs sleep and slows reactions, so players recover more slowly and play below their best. "
         "That is why many top players choose not to drink."},
    }},
    {{
        {"What makes vapes and cigarettes so hard to stop using?",
         {"The sweet taste that people get used to", "The water vapour, which feels good to breathe", "Nicotine, which the body comes to need"},
         2,
         "Nicotine is strongly addictive, and a young brain can get hooked faster than an adult one. "
         "Many people start with a few puffs and then find it hard to stop."},
        {"Someone used mbanje (cannabis) earlier today: how might it affect them in class?",
         {"It calms them down, so they focus better", "Focusing and remembering get harder", "None, since it is a natural plant"},
         1,
         "Being a plant does not make it harmless. "
         "Cannabis can make it harder to concentrate, learn and remember for hours after use, and for longer in people who use it often."},
        {"What is in the cloud that comes out of a vape?",
         {"Chemicals and tiny particles, often nicotine", "Only water vapour, like steam from a kettle", "Only water and a little flavour, nothing harmful"},
         0,
         "Vape aerosol is not just water. "
         "It can hold nicotine, flavouring chemicals and tiny particles, including traces of metal, that are breathed deep into the lungs."},
        {"Why can drugs do more lasting harm to teenagers than to adults?",
         {"The teenage brain is still developing", "They do not, young people bounce back fast", "They do not, if drugs are only tried once"},
         0,
         "The brain keeps building and linking its parts until about age 25. "
         "Drugs can get in the way of that, with effects on learning, mood and self-control that can last."},
        {"How does cannabis affect someone riding a bicycle or driving?",
         {"They go slower, so it makes them safer", "It has no effect if they feel normal", "It slows their reactions and judgement"},
         2,
         "Cannabis slows reactions and makes it harder to judge distance and speed. "
         "Riding or driving after using it raises the risk of a crash."},
        {"Many vapes come in sweet, fruity flavours: what does that tell you?",
         {"Fruity ones are milder than the plain ones", "Nothing about safety: many still hold nicotine", "Fruit flavours mean there is no nicotine in them"},
         1,
         "Sweet flavours make vaping seem harmless and are aimed at young people, but the taste says nothing about what is inside. "
         "Many flavoured vapes contain a lot of nicotine."},
        {"Can someone get hooked on nicotine before they vape every day?",
         {"No, only people who vape every day get hooked", "No, you can stop any time before that", "Yes, cravings can start within a few weeks"},
         2,
         "Studies show that young people can feel cravings for nicotine within weeks, before they use it every day. "
         "Noticing cravings early is a good moment to ask someone you trust for help to stop."},
    }},
    {{
        {"Which snack gives you lasting energy after school?",
         {"A piece of fruit and a handful of groundnuts", "A fizzy drink, since sugar is quick energy", "A packet of sweets to keep you going"},
         0,
         "Fruit and groundnuts bring fibre, vitamins and some protein, so their energy lasts. "
         "Sugary drinks and sweets give a quick burst followed by a dip."},
        {"Why is it good to eat vegetables and fruit of many different colours?",
         {"Eating lots of one kind is just as good", "Only the green ones have any vitamins in them", "Each colour brings its own mix of vitamins"},
         2,
         "Each vegetable and fruit has its own mix of vitamins, minerals and fibre. "
         "Eating a variety, such as leafy greens, carrots, tomatoes and oranges, gives the body many of the vitamins and minerals it needs."},
        {"Which breakfast will keep you going until lunch?",
         {"Nothing, skipping it helps you stay slim", "Whole-grain porridge with some fruit", "An energy drink to wake you up"},
         1,
         "Porridge of oats, roller meal or sorghum releases energy slowly and helps you concentrate, and fruit adds vitamins. "
         "Energy drinks are not for young people: their sugar and caffeine give a short rush, then a dip."},
        {"What do beans, lentils and peas give your body?",
         {"Not much: only meat gives real protein", "Mostly starch, like white bread", "Protein, fibre and iron at a low cost"},
         2,
         "Beans, peas and lentils, called pulses, are a filling source of protein, fibre, iron and other minerals. "
         "They help muscles grow and keep digestion healthy."},
        {"Which is better for you: a whole orange or a glass of strained orange juice?",
         {"The whole orange, because it keeps its fibre", "The juice, because it has more vitamins", "They are the same, juice is just fruit"},
         0,
         "Straining takes out most of the fibre, so the sugar in juice reaches the blood faster and fills you up less. "
         "The whole fruit gives the vitamins plus the fibre."},
        {"Are frozen vegetables still a healthy choice?",
         {"No, freezing kills the vitamins", "Yes, they keep most of their vitamins", "No, only fresh ones from the market count"},
         1,
         "Vegetables are usually frozen soon after picking, which keeps most of their vitamins. "
         "They are a handy, healthy choice when fresh ones are hard to find."},
        {"What makes a plate of sadza, beans and leafy greens a good meal?",
         {"It brings energy, protein and vitamins", "Nothing much: a meal needs meat to be good", "It is just starch that fills you up"},
         0,
         "Sadza gives energy, beans add protein and fibre, and greens like covo or pumpkin leaves bring vitamins and minerals. "
         "Together they make a balanced plate that does not cost much."},
    }},
}};

}  // namespace solvane
