#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"
#include "quiz/question_bank.h"

namespace pf {
class Text;
class UIImage;
}  // namespace pf

namespace quiz {

// The quiz controller: fifteen questions one at a time, four answer buttons, a counter, and
// at the end a score out of 15 with a rank, in the language stored when the scene started.
// Every press moves on at once, right or wrong; nothing tells the player how they did until
// the end.
class GameManager : public pf::Component {
public:
    GameManager();

    // Wired by the scene builder.
    pf::ObjectRef Result1Button, Result2Button, Result3Button, Result4Button;
    pf::ObjectRef QuestionText;
    pf::ObjectRef QuestionImage;  // carries a UIImage; its starting sprite is question 1's picture
    // Entry n (1 to 14) is the picture of question n + 1, entry 15 the result's; entry 0 is
    // not read.
    std::vector<pf::SpriteRef> Images;
    pf::Ref<pf::Text> QuestionTextEdit;
    pf::Ref<pf::Text> CountText;
    pf::Ref<pf::Text> Result1Text, Result2Text, Result3Text, Result4Text;

    int CountAnswer = 0;         // question on screen, 1..15; 16 once the last answer is given
    int TrueResult = 0;          // correct answers so far
    bool isGame = false;         // answers are accepted
    std::string lang;            // language id read when the scene starts
    int localizationSetNum = 0;  // first bank row of the language: 0, 14 or 28

    std::vector<std::string> Questions = defaultQuestions();
    std::vector<AnswerRow> Results = defaultResults();

    // Answer button `num` (1 to 4): click, then one answer step.
    void ClickResult(int num);
    void SwitchAnswer(int i);
    void FinishGame();
    // Hides and shows the buttons, the picture and the question again, so their entry
    // animation plays for each new question.
    void ReloadUIElements();
    void InMenu();
    void Rate();

    void start() override;

    // "TEST IS OVER!\nYOU EARNED 15 OF 15\nRANK: PROFESSIONAL GAMER" and its translations;
    // nothing for an unknown language id (the text then stays as it was).
    static std::optional<std::string> resultText(const std::string& languageId, int score);
    // The rank name for a score in a language; nothing for an unknown id.
    static std::optional<std::string> rankName(const std::string& languageId, int score);

private:
    void playClick();
    void setText(const pf::Ref<pf::Text>& t, const std::string& value);
    void setPicture(int entry);
    pf::Ref<pf::Text> answerLabel(int button) const;
};

}  // namespace quiz
