#pragma once
#include <array>
#include <string>

#include "app/localization.h"

// Every text of the quiz that is not a question of the bank, with its three translations in
// one place for translators. The result line is glued from these pieces exactly as listed:
// opening + score + middle + rank.
namespace quiz::text {

// Question 1 lives outside the bank: its text is chosen when the scene starts and its four
// answers are the buttons' starting labels, the same in every language (hence numbers).
inline const app::Localized kFirstQuestion{"Сколько ног у члена экипажа?", "How many legs does a crewmate have?",
                                           "¿Cuántas piernas tiene un tripulante?"};
inline const std::array<std::string, 4> kFirstAnswers{"0", "1", "2", "3"};

inline const app::Localized kOpening{"ТЕСТ ОКОНЧЕН!\nВЫ ЗАРАБОТАЛИ ", "TEST IS OVER!\nYOU EARNED ",
                                     "¡LA PRUEBA TERMINÓ!\nUSTED GANÓ "};
inline const app::Localized kMiddle{" ИЗ 15\nОЦЕНКА: ", " OF 15\nRANK: ", " DE 15\nRANGO: "};

// Rank by band of correct answers; `upTo` is the band's highest score. The Russian second
// rank carries a leading blank on purpose (after "ОЦЕНКА: " it shows two blanks).
struct Rank {
    int upTo;
    app::Localized name;
};
inline const std::array<Rank, 8> kRanks{{
    {2, {"МЕЧТА ВРАЖЕСКОЙ КОМАНДЫ", "DREAM OF AN ENEMY TEAM", "SUEÑO DE UN EQUIPO ENEMIGO"}},
    {4, {" НУБИК", "NOOB", "MAL JUGADOR"}},
    {6, {"СЕРЕДНЯЧОК", "MEDIUM", "MEDIO"}},
    {8, {"ОБУЧАЮЩИЙСЯ", "STUDENT", "ESTUDIANTE"}},
    {10, {"ПОНИМАЮЩИЙ ИГРУ", "UNDERSTANDING THE GAME", "ENTENDIENDO EL JUEGO"}},
    {12, {"ЗНАЮЩИЙ", "KNOWING", "CONOCIMIENTO"}},
    {14, {"СКИЛЛОВАНЫЙ", "SKILLY", "EXPERTO"}},
    {15, {"ПРОИГРОК", "PROFESSIONAL GAMER", "GAMER PROFESIONAL"}},
}};

// The four answer labels once the test is over: read across the buttons as one sentence.
inline const std::array<app::Localized, 4> kClosingWords{{
    {"СПАСИБО", "THANKS", "GRACIAS"},
    {"ЗА", "FOR", "POR"},
    {"ПРОХОЖДЕНИЕ", "PARTICIPATING", "SU"},
    {"ТЕСТА", "<3", "PARTICIPACIÓN"},
}};

// Buttons around the questions.
inline const app::Localized kMenu{"МЕНЮ", "MENU", "MENÚ"};
inline const app::Localized kRate{"ОЦЕНИТЬ", "RATE", "VALORAR"};

}  // namespace quiz::text
