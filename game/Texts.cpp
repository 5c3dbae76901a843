// The text tables: narration lines, cheers and the events with their outcomes.
#include "game/Texts.h"

#include "game/Encounters.h"
#include "game/GameState.h"

#include <iterator>

namespace clickmonger {

namespace {

// One row of the event table, as narrow strings that LoadTexts copies into game.eventTexts under
// the slot for the row's event number.
struct EventLines {
    // The question that puts the event to the player.
    const char* prompt;
    // Shown through ShowNotice by AnswerYes, after any effect that EventEffects lists for this
    // event and a Yes.
    const char* yes;
    // Shown through ShowNotice by AnswerNo. AnswerNo applies this event's No effect before its
    // milestone test, even when a milestone question takes the answer instead.
    const char* no;
};

// Prompt, Yes text and No text of every event: the ordinary ones, then the event of level 40
// and the two bosses. The row is the event's number.
const EventLines EventCatalogue[] = {
    {"You have found the Sword of Uselessness! Will you pick it up?", "It fell apart.",
     "You fool!"}, // 0
    {"You have discovered the Shoes of Much Stinking! Use this item?", "Your feet now stink.",
     "You Imbecile!"}, // 1
    {"You have received the Nuclear bomb of All Enemies Killing!! But your inventory is "
     "full...empty inventory?",
     "I guess it's broken.",
     "That could have saved the world and unlocked bikini mode...oh well, your loss."}, // 2
    {"You have bartered the Staff of Alacrity. Will you raise it up on high?",
     "You develop a rash on your elbow.", "Are you stupid or something?"}, // 3
    {"You have come upon the Dirt Clod of Throwing! Will you use it?",
     "It was poisoned! - 50 hit points!!!", "You gain +10 levels for no apparent reason!"}, // 4
    {"You have uncovered the Belt of Well Being! Wear the belt?",
     "You experience a loss of appetite and find social interaction uninteresting!",
     "So much for beating the game in under 120 hours..."}, // 5
    {"You have found the Hat of Beast Slaying! Wear it?", "You get a slight headache.",
     "You're not very bright are you?"}, // 6
    {"You have found Elven earmuffs! Wear them?", "You look stupid.",
     "The Elven Fathers now curse your children's children for this insult!"}, // 7
    {"You've discovered the Robes of Flying! Wear them?", "Your friends laugh at you.",
     "A flock of solid gold birds just flew by! Fly after them! Oh, you can't."}, // 8
    {"You have found the Bag of Endless money! Look inside?", "Looks like it's empty.",
     "I can understand why you wouldn't want to be wealthy."}, // 9
    {"Look there! It's the Lyre of Hypnotizing! Will you play it now?",
     "You are hypnotized. An orc takes the opportunity to stab you in the face.",
     "Well, it was signed by Figgsworth, so it's probably for the best."}, // 10
    {"You meander across the Gauntlet of Smashing Things, will you harness it's power?",
     "You begin punching yourself repeatedly.", "Are you getting stupider or is it just me?"}, // 11
    {"You find the Dust Particle of Magnanimousness: inhale it?", "You have gained +10 levels!",
     "Boy, you're really gonna kick yourself for this one."}, // 12
    {"You find the 40 Ouncer of Smooth, Mild, Malt Liquor. Imbibe it?",
     "You are now charming and witty!", "Lose 10 hit points from alcohol deprivation!"}, // 13
    {"You have revealed the Magical Necklace of Fruitiness. Will you try it on?", "You look purdy.",
     "Minus 50 hit points for not coordinating your attire!"}, // 14
    {"You stumble across a dwarf who asks you the following question: If a giant falls in the "
     "woods, does he make a sound?",
     "That's incorrect... The dwarf transforms you into a Leather Codpiece for the remainder of "
     "the game.",
     "That's correct! However, the dwarf is so furious, he begins gnawing on your leg. Minus 50 "
     "hit points!"}, // 15
    {"You have shambled over the Shield of Plus 10 Magic Protection. Will you hold it aloft?",
     "It had a magical curse on it! minus 50 hit points!",
     "The guy after you picks it up and uses it to save the world."}, // 16
    {"You mambo past the winged horse of Samathrace! Will you mount this mighty steed?",
     "It bucks you off and kicks you in the teeth!",
     "It transforms into a beautiful princess who kicks you in the teeth!"},         // 17
    {"Minus 50 hit points?", "Minus 50 hit points!", "Minus 50 hit points anyway!"}, // 18
    {"You arrive at The Altar of Expansion. There is an inset where a sword might fit. The "
     "inscription reads: \"Put the Sword of Uselessness here.\" Did you keep it?",
     "The altar opens to reveal a chamber containing the Nest of the Enchanted Bottle Flies. They "
     "immediately burrow into your face! Minus 50 hit points!",
     "A face appears at the altar, condemning you to wander aimlessly about in this world "
     "searching for it. Minus 46 booger flinging."}, // 19
    {"You have found the +10 Sword of Minus Ten! Will you wield it?",
     "It seems better than your old sword. Well, maybe not. It's hard to tell.",
     "No??? Perhaps I should have mentioned that it also bestows +1000 hit points..."}, // 20
    {"You have unearthed the Incredible Golden Magical Wand of Control Over All Trees! Use it? "
     "Will you use it???",
     "You command the trees!!! But they can't move.", "There goes your lucrative tree farm."}, // 21
    {"You shamble towards The Crystal Buckler of Osflamagorn. Will you hoist it upon your "
     "shoulders?",
     "You Realize Osflamagorn was a legendary maker of POISONED crystal bucklers. Minus 50 hit "
     "points for stupidity.",
     "As you walk away, an elf runs up to you and kicks you in the calves, but that's better than "
     "what would have happened if you'd picked it up."}, // 22
    {"A powerful mage appears before you! He asks a riddle: \"Two of light, two of stone, and "
     "in-between a seed is sown. Of what do I speak?\"",
     "Incorrect!", "Incorrect!"}, // 23
    {"A unicorn frolicks before you! Will you tame this mighty beast?",
     "What a sissy-pants! Why not go play with your dolls instead?",
     "The unicorn thanks you for your kindness by blessing you with it's magical horn. "
     "Unfortunately the razor-sharp horn pierces your spleen!"}, // 24
    {"You have found the lowest prices anywhere! Take advantage of these remarkable savings?",
     "It's all cheap Taiwanese knock-offs! -50 wisdom points!",
     "Since you can't save money by spending it... +50 wisdom points!"}, // 25
    {"You approach the Great Helm of Kornagorn. Will you wield it's temptuous power?",
     "It gives you hat hair. Fortunately, the native orcs are deathly afraid of hat hair. Plus 10 "
     "levels!",
     "It jumps on your head anyways and gives you wet willies until you lose conciousness. When "
     "you awake you are missing the Breeches of Relaxed Fitting!"}, // 26
    {"You approach the Flask of Liquid Courage. Will you Quench your thirst?",
     "You meet an Orge much larger than you and start ogling his girlfriend. Plus 54 nostril "
     "flaring ability!",
     "The Ranger behind you drinks from it and punches you in the neck."}, // 27
    {"A passing monk asks if you wish to hear the tale of The Mighty Knight that Slayed the "
     "Dragon. Hear the tale?",
     "He says, \"One time there was this mighty knight and he slayed this dragon.\"",
     "The monk shrugs and gives you a copy of the book version instead."}, // 28
    {"You have found the Steak Gristle of the Gods! Consume it?",
     "You have aquired The Gag Reflex of Much Triggering!",
     "It wouldn't have been good without the Steak Sauce of the Gods anyway."}, // 29
    {"An elf-goblin-halfling-troll approaches you, asking to join you party. Will you accept his "
     "offer?",
     "His name is Randalfgorn the Elf-Goblin-Halfling-Troll. Although you will never hear from him "
     "again, nor will he ever again be referred to, be assured he's right behind you.",
     "Enraged, he casts a spell upon your thumbs, making them all but useless for the purposed of "
     "wrestling. Thumbrwrestling skill zero!"}, // 30
    {"You Conga toward the Grail of No Outstanding Qualities. Will you pocket it?",
     "It's wrong to take things that don't belong to you! Minus 50 wackyness points!",
     "Well, it's your funeral..."}, // 31
    {"You have unearthed the Ring of Samathorngorn.  Will you put it on?",
     "It turns your finger green, hindering your nose blowing skill by 30 points!",
     "The party of thieves behind you use it to hold up a blacksmith and impress several female "
     "elves."}, // 32
    {"You return to your home town to find it burned to the ground and everyone you know has been "
     "killed and had their intestines strewn across the ground to spell out the word \"losers\". "
     "Will you shed a dramatic tear?",
     "Minus 50 acting points for overdramatism!",
     "Minus 50 piety points for being a jerk!"}, // AtLevel40
    {"Saurogorn the Evil blocks your entrance to the Gates of Steelwindgate, and you must pass "
     "to finish your quest. Kill him?",
     "Good job. Now get going!",
     "Luckily, he died from laughing at what a wimpy goody-two-shoes you are. You can "
     "continue!"}, // FirstBoss
    {"You stand before Evilor, the Boss. Will you kill him?",
     "Nice work, but the body has dissappeared! OH NO..now you have to find him all over again!",
     "He slips on some entrails and falls and dies, but his body has dissappeared!! Now you have "
     "to find him all over again!!!"}, // SecondBoss
};
// A row for every event the numbers name, no more.
static_assert(std::size(EventCatalogue) == Events::Count);

// The array is sized by CheerCount, so a list with more strings than that fails to compile.
// LoadTexts copies the strings unchanged and in order into game.cheers.
const char* const Cheers[CheerCount] = {
    "Keep clicking!",
    "Great clicking! Keep clicking!",
    "I've not seen such clicking!",
    "Don't stop clicking now!",
    "For the love of God, keep clicking!",
    "In the name of all that is holy on this Earth, keep clicking!",
    "Click! Keep clicking!",
    "Click like the wind!",
    "All good things come to those who click!",
    "OK, you can stop clicking now... oh no!!! Keep clicking!", // never drawn, kept as written
};

} // namespace

// Writes into the shared game state in three passes: the narration lines, then the cheers, then
// the three texts of each event. Each call overwrites every entry it touches, so calling it again
// resets the tables and draws a new colour for entry 12.
void LoadTexts()
{
    // A reference, so each assignment below lands directly in game.ambientMessages, not in a copy.
    std::array<QString, AmbientMessageCount>& a = game.ambientMessages;
    a[0] = QStringLiteral("Keep clicking!");
    a[1] = QStringLiteral("A monster is fighting with you now!!!");
    a[2] = QStringLiteral("You found something!");
    a[3] = QStringLiteral("You're almost there! Keep Clicking!");
    a[4] = QStringLiteral("You've gone into a different location! Keep Clicking!");
    a[5] = QStringLiteral("A different monster is fighting you! Keep Clicking!");
    a[6] = QStringLiteral("You are killing lots of things! Keep Clicking!");
    a[7] = QStringLiteral("There are dead bodies everywhere! Keep Clicking!");
    a[8] = QStringLiteral("Here comes a horde of similar-looking monsters! Keep Clicking!");
    a[9] = QStringLiteral("You found piles and piles of gold! Keep Clicking!");
    a[10] = QStringLiteral("The flying entrails are obscuring your vision! Keep Clicking!");
    a[11] = QStringLiteral("You have encountered a troll, or possibly inclement weather!");
    // RandomColour is called once per LoadTexts call, and its result is built into the stored
    // string. The line keeps that colour until the next load; the colour does not change each time
    // the line is shown.
    a[12] = QStringLiteral("This monster is just like the last one, except ") + RandomColour() +
            QStringLiteral("!");
    a[13] = QStringLiteral("Look at that! It's amazing! Keep clicking!");
    // Each slot past 13 gets the plain line, so every entry of the table is written on each call,
    // whatever its size above 14.
    for (int i = 14; i < AmbientMessageCount; ++i)
        a[i] = QStringLiteral("Keep clicking!");

    // Each of the CheerCount strings is copied, the last one included; this loop does not pick
    // which cheers are drawn.
    for (int i = 0; i < CheerCount; ++i)
        game.cheers[i] = QString::fromUtf8(Cheers[i]);

    // The bound Events::Count equals the catalogue's size, as the static_assert above checks. Row
    // i therefore fills event i's prompt, Yes and No slots, with no row skipped and none read past
    // the end.
    for (int i = 0; i < Events::Count; ++i) {
        // fromUtf8 because the catalogue holds narrow C strings. The lines shown are plain ASCII,
        // so decoding leaves them as written; a line with non-ASCII characters would be read as
        // UTF-8.
        game.eventTexts[i][EventText::Prompt] = QString::fromUtf8(EventCatalogue[i].prompt);
        game.eventTexts[i][EventText::Yes] = QString::fromUtf8(EventCatalogue[i].yes);
        game.eventTexts[i][EventText::No] = QString::fromUtf8(EventCatalogue[i].no);
    }
}

} // namespace clickmonger
