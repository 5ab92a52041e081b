#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace tintwell {

class Animated;
class DialogController;

// Keeps young children away from what is meant for grown-ups: a dialog asks for a four-digit number
// spelled out in words, typed on a keypad, and the gate opens only for those digits.
class ParentalGateController : public engine::ComponentOf<ParentalGateController> {
public:
    static constexpr int maxCharacters = 4;
    // The keypad is the dialog's buttons: the digits at their own positions, then these two.
    static constexpr int DeleteIndex = 10;
    static constexpr int CloseIndex = 11;
    static constexpr float HideDelay = 1;

    engine::Handle<DialogController> dialogController;
    engine::Handle<engine::Text> requestedNumberText;
    engine::Handle<engine::InputField> inputField;
    // Shakes after a wrong number (its first animation).
    engine::Handle<Animated> textArea;

    // True when the number was typed and the close key was not pressed. A new number each showing;
    // false at once, without disturbing it, while the gate is already showing.
    engine::Task<bool> VerifyParentAsync();
    void Initialize();
    static std::string GenerateNumber(int numberOfDigits);
    // "0427" -> "Zero, Four, Two, Seven".
    static std::string ConvertNumberToWords(const std::string& number);
    void ProccessEnteredNumber(int buttonIndex);
    void AnimateIfWrong();

    bool IsShowing() const;
    const std::string& RequestedNumber() const { return requestedNumber; }
    const std::string& UserEnteredNumber() const { return userEnteredNumber; }
    // The requested number's words, one per digit.
    std::vector<std::string> RequestedWords() const;

protected:
    void Start() override { StartOnce(); }

private:
    static const std::map<char, std::string>& Numbers();
    void StartOnce();
    void ShowEntry();

    std::string userEnteredNumber;
    std::string requestedNumber;
    bool doNotAcceptNewInput = false;
    bool closeWasPressed = false;
    bool started = false;
};

} // namespace tintwell
