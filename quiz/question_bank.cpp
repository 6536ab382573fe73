/*
 * Holds the quiz content for questions 2 to 15 in three languages, together with the answer key,
 * and hands it out in the row layout the quiz controller reads. The bank is kept by question,
 * while defaultQuestions and defaultResults regroup it by language, one block of rows after
 * another, and must place a question and its answers in the same row. correctButton reads the bank
 * directly, by question number and not by row. Question 1 has no entry here apart from its correct
 * button, so bank index k stands for question k + 2 throughout.
 */
#include "quiz/question_bank.h"

namespace quiz {

namespace {

// One question with its translations side by side, so a translator sees the three versions
// together; the answers keep the same order in every language (the correct button depends
// on the question only).
struct Entry {
    // Counted from 1, as the buttons are, while the answer lists are indexed from 0: a value of 2
    // means the second answer, index 1. Moving an answer within the lists means changing this
    // number and making the same move in all three languages.
    int correct;  // button 1..4 that holds the right answer
    std::string ru, en, es;
    // Answer n belongs on button n, since the controller reads index b - 1 for button b.
    // Neighbouring string literals join in C++, so a comma lost between two answers would merge
    // them and shift the later ones up a button.
    AnswerRow ruAnswers, enAnswers, esAnswers;
};

// Built on the first call and then shared by later ones, so callers get a reference that stays
// valid and cannot change the content. The order of the entries is part of the data: the question
// numbers stand only in the comments, so inserting or moving an entry renumbers the questions
// after it and puts them out of step with the pictures.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> bank{
        // Question 2: imposter.
        {2,
         "Какая цель у предателя?",
         "What is the imposter's goal?",
         "¿Cuál es el objetivo del impostor?",
         {"Выполнить все задания", "Тайно устранить экипаж", "Починить корабль", "Стать капитаном"},
         {"Finish every task", "Eliminate the crew unseen", "Repair the ship", "Become the captain"},
         {"Terminar todas las tareas", "Eliminar a todos sin ser visto", "Reparar la nave", "Llegar a capitán"}},
        // Question 3: vents.
        {4,
         "Кто может перемещаться по вентиляции?",
         "Who can travel through the vents?",
         "¿Quién puede moverse por los conductos de ventilación?",
         {"Любой член экипажа", "Только капитан", "Никто: она заварена", "Только предатель"},
         {"Any crewmate", "Only the captain", "Nobody: they are sealed", "Only the imposter"},
         {"Cualquier tripulante", "Solo el capitán", "Nadie: están sellados", "Solo el impostor"}},
        // Question 4: meetings.
        {4,
         "Как экипаж может созвать экстренное собрание?",
         "How can the crew call an emergency meeting?",
         "¿Cómo puede la tripulación convocar una reunión de emergencia?",
         {"Выполнив задание", "Спрятавшись в вентиляции", "Выключив свет", "Нажав кнопку тревоги"},
         {"By finishing a task", "By hiding in a vent", "By turning off the lights", "By pressing the alarm button"},
         {"Terminando una tarea", "Escondiéndose en un conducto", "Apagando las luces", "Pulsando el botón de alarma"}},
        // Question 5: votes.
        {1,
         "Что ждёт того, кто набрал больше всего голосов на собрании?",
         "What happens to the one with the most votes at a meeting?",
         "¿Qué le pasa al más votado en una reunión?",
         {"Его выбрасывают с корабля", "Он становится капитаном", "Он получает лишнее задание", "Ничего не происходит"},
         {"They are thrown off the ship", "They become the captain", "They get an extra task", "Nothing happens"},
         {"Lo expulsan de la nave", "Se convierte en capitán", "Recibe una tarea extra", "No le pasa nada"}},
        // Question 6: reactor sabotage.
        {3,
         "Предатель устроил аварию реактора. Что делать экипажу?",
         "The imposter sabotaged the reactor. What must the crew do?",
         "El impostor saboteó el reactor. ¿Qué debe hacer la tripulación?",
         {"Спрятаться в столовой", "Сразу созвать собрание", "Починить его, пока не вышло время",
          "Ждать: он починится сам"},
         {"Hide in the cafeteria", "Call a meeting at once", "Fix it before time runs out", "Wait: it fixes itself"},
         {"Esconderse en la cafetería", "Convocar una reunión ya", "Repararlo antes de que acabe el tiempo",
          "Esperar: se arregla solo"}},
        // Question 7: lights sabotage.
        {1,
         "Что делает с экипажем отключение света?",
         "What does a lights sabotage do to the crew?",
         "¿Qué le hace a la tripulación el sabotaje de las luces?",
         {"Сужает обзор", "Ускоряет всех", "Открывает все двери", "Заканчивает игру"},
         {"It shrinks their view", "It makes them faster", "It opens every door", "It ends the game"},
         {"Reduce su campo de visión", "Los vuelve más rápidos", "Abre todas las puertas", "Termina la partida"}},
        // Question 8: tasks.
        {2,
         "Как экипаж может победить, не найдя предателя?",
         "How can the crew win without finding the imposter?",
         "¿Cómo puede ganar la tripulación sin descubrir al impostor?",
         {"Прячась до конца", "Выполнив все задания", "Пропуская все голосования", "Улетев на спасательной капсуле"},
         {"By hiding until the end", "By completing every task", "By skipping every vote",
          "By fleeing in an escape pod"},
         {"Escondiéndose hasta el final", "Completando todas las tareas", "Saltándose todas las votaciones",
          "Huyendo en una cápsula de escape"}},
        // Question 9: cameras.
        {1,
         "Зачем на корабле камеры наблюдения?",
         "What are the ship's security cameras for?",
         "¿Para qué sirven las cámaras de seguridad de la nave?",
         {"Следить за коридорами из одной комнаты", "Фотографировать экипаж на память", "Открывать вентиляцию",
          "Звонить капитану"},
         {"Watching the halls from one room", "Taking souvenir photos", "Opening the vents", "Calling the captain"},
         {"Vigilar los pasillos desde una sala", "Hacer fotos de recuerdo", "Abrir los conductos",
          "Llamar al capitán"}},
        // Question 10: wiring.
        {4,
         "Как выполнить задание с проводами?",
         "How do you do the wiring task?",
         "¿Cómo se hace la tarea de los cables?",
         {"Перерезать все провода", "Перезапустить корабль", "Покрасить провода в один цвет",
          "Соединить провода одного цвета"},
         {"Cut every wire", "Restart the ship", "Paint all wires one color", "Join wires of the same color"},
         {"Cortar todos los cables", "Reiniciar la nave", "Pintar los cables de un color",
          "Unir los cables del mismo color"}},
        // Question 11: key card.
        {3,
         "Что делают с ключ-картой в комнате администрации?",
         "What do you do with the key card in the admin room?",
         "¿Qué se hace con la tarjeta en la sala de administración?",
         {"Платят за обед", "Открывают вентиляцию", "Проводят через считыватель", "Отдают предателю"},
         {"Pay for lunch", "Open the vents", "Swipe it through the reader", "Give it to the imposter"},
         {"Pagar la comida", "Abrir los conductos", "Pasarla por el lector", "Dársela al impostor"}},
        // Question 12: shields.
        {1,
         "От чего защищают корабль щиты?",
         "What do the shields protect the ship from?",
         "¿De qué protegen los escudos a la nave?",
         {"От астероидов и космического мусора", "От предателя", "От скуки", "От дождя"},
         {"Asteroids and space junk", "The imposter", "Boredom", "Rain"},
         {"De asteroides y basura espacial", "Del impostor", "Del aburrimiento", "De la lluvia"}},
        // Question 13: the ship's map.
        {2,
         "Что показывает карта корабля?",
         "What does the ship's map show?",
         "¿Qué muestra el mapa de la nave?",
         {"Где прячется предатель", "Комнаты и места заданий", "Кто за кого голосовал", "Сколько осталось топлива"},
         {"Where the imposter hides", "The rooms and where tasks are", "Who voted for whom", "How much fuel is left"},
         {"Dónde se esconde el impostor", "Las salas y dónde están las tareas", "Quién votó a quién",
          "Cuánto combustible queda"}},
        // Question 14: reporting.
        {2,
         "Что нужно сделать, если нашёл тело?",
         "What should you do when you find a body?",
         "¿Qué debes hacer si encuentras un cuerpo?",
         {"Спрятать его в вентиляции", "Сообщить о нём", "Спокойно делать задания", "Покинуть корабль"},
         {"Hide it in a vent", "Report it", "Carry on with your tasks", "Leave the ship"},
         {"Esconderlo en un conducto", "Dar la alarma", "Seguir con tus tareas", "Abandonar la nave"}},
        // Question 15: the ship's rooms.
        {4,
         "Откуда управляют полётом корабля?",
         "Where is the ship steered from?",
         "¿Desde dónde se pilota la nave?",
         {"Из кухни", "Из машинного отделения", "Со склада", "Из навигационной рубки"},
         {"The kitchen", "The engine room", "The storage room", "The navigation room"},
         {"Desde la cocina", "Desde la sala de máquinas", "Desde el almacén", "Desde la sala de navegación"}},
    };
    return bank;
}

// Question 1's answers are the numbers 0..3 on the buttons; "2" stands on button 3.
constexpr int kFirstCorrect = 3;

}  // namespace

// Returns a fresh list, so a controller can alter its own copy of the texts without touching the
// bank. The rows start as empty strings, and a row the bank does not fill stays empty; the
// controller would then show a blank question without a warning, because the row itself exists.
std::vector<std::string> defaultQuestions() {
    std::vector<std::string> out(kBankRows);
    const auto& bank = entries();
    // Both limits matter: the first keeps a surplus entry from running into the next language's
    // block, the second keeps a short bank from being read past its end.
    for (int k = 0; k < kBankRowsPerLanguage && k < static_cast<int>(bank.size()); ++k) {
        // Question 4 is at k = 2. In a block starting at row 14 it lands in row 16, the same row
        // SwitchAnswer works out when question 3 has just been answered.
        out[kRussianRows + k] = bank[k].ru;
        out[kEnglishRows + k] = bank[k].en;
        out[kSpanishRows + k] = bank[k].es;
    }
    return out;
}

// Must follow the same row arithmetic as defaultQuestions, since the controller uses a single row
// number for the question and its four answers. The correct button is not part of these rows, so
// reordering answers in the returned list would leave correctButton pointing at the old place.
std::vector<AnswerRow> defaultResults() {
    std::vector<AnswerRow> out(kBankRows);
    const auto& bank = entries();
    for (int k = 0; k < kBankRowsPerLanguage && k < static_cast<int>(bank.size()); ++k) {
        out[kRussianRows + k] = bank[k].ruAnswers;
        out[kEnglishRows + k] = bank[k].enAnswers;
        out[kSpanishRows + k] = bank[k].esAnswers;
    }
    return out;
}

// Takes the question number as shown on the counter and returns a button from 1 to 4, or 0 when
// there is no such question. As no answer button is numbered 0, that result never matches a real
// press and adds nothing to the score.
int correctButton(int question) {
    if (question < 1 || question > kQuestionCount) return 0;
    if (question == 1) return kFirstCorrect;
    const auto& bank = entries();
    // Question 2 is the first entry, so question 15 reads index 13. Question 1 has to be dealt
    // with before this line, as it would give index -1.
    int k = question - 2;
    return k < static_cast<int>(bank.size()) ? bank[k].correct : 0;
}

// The position in the list carries the meaning: index n is the picture of question n + 1, from
// "crew" at 0 to "ship" at 14, and "trophy" at 15 is the result. GameManager numbers its Images
// the same way, so after question 4 is answered it asks for entry 4, "vote", which goes with
// question 5. A name added or removed in the middle would shift the pictures after it.
const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names{
        "crew",  // question 1 (the starting picture)
        "imposter", "vent",  "meeting", "vote",    "reactor", "lights", "tasks",
        "cameras",  "wires", "card",    "shields", "map",     "report", "ship",
        "trophy",  // the result
    };
    return names;
}

}  // namespace quiz
