/*
 * Asks for a random number shown in words and compares it with the digits typed on the dialog's
 * buttons. VerifyParentAsync resets the state, opens the dialog and waits; meanwhile each button
 * press reaches ProccessEnteredNumber, which changes the entry and the flags. The callbacks given
 * to the dialog read those same members, so a press is what ends the wait. The dialog must not be
 * showing when a new round begins.
 */
#include "screens/ParentalGateController.h"

#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "kit/animated/Animated.h"
#include "screens/DialogController.h"
#include "services/Utilities.h"

namespace tintwell {

const std::map<char, std::string>& ParentalGateController::Numbers() {
    static const std::map<char, std::string> numbers{
        {'0', "Zero"}, {'1', "One"}, {'2', "Two"},   {'3', "Three"}, {'4', "Four"},
        {'5', "Five"}, {'6', "Six"}, {'7', "Seven"}, {'8', "Eight"}, {'9', "Nine"}};
    return numbers;
}

// Reached from Start and from VerifyParentAsync, whichever comes first. A second listener would
// enter every digit twice.
void ParentalGateController::StartOnce() {
    if (started)
        return;
    started = true;
    if (DialogController* dialog = dialogController.Get())
        dialog->onButtonPressed.AddListener([gate = engine::Handle<ParentalGateController>(this)](int index) {
            // The handle is checked on each press, so a dialog that outlives the gate does not
            // call into it.
            if (ParentalGateController* alive = gate.Get())
                alive->ProccessEnteredNumber(index);
        });
    Initialize();
}

// Clears the last round completely; a full entry or a set close flag left over would meet the
// dialog's end condition at once.
void ParentalGateController::Initialize() {
    userEnteredNumber.clear();
    doNotAcceptNewInput = false;
    closeWasPressed = false;
    ShowEntry();
    requestedNumber = GenerateNumber(maxCharacters);
    if (engine::Text* label = requestedNumberText.Get())
        label->SetText(ConvertNumberToWords(requestedNumber));
}

// Built as text, digit by digit, so leading zeros are kept and count in the comparison.
std::string ParentalGateController::GenerateNumber(int numberOfDigits) {
    std::string number;
    for (int i = 0; i < numberOfDigits; ++i)
        number += std::to_string(Utilities::GetRandom(0, 10));
    return number;
}

std::string ParentalGateController::ConvertNumberToWords(const std::string& number) {
    std::string words;
    for (char digit : number)
        if (auto found = Numbers().find(digit); found != Numbers().end())
            words += found->second + ", ";
    // Takes off the separator after the last word: "Four, Two, " becomes "Four, Two".
    while (!words.empty() && (words.back() == ' ' || words.back() == ','))
        words.pop_back();
    return words;
}

std::vector<std::string> ParentalGateController::RequestedWords() const {
    std::vector<std::string> words;
    // The lookup throws for a character that is not a digit, so requestedNumber may hold digits
    // only.
    for (char digit : requestedNumber)
        words.push_back(Numbers().at(digit));
    return words;
}

void ParentalGateController::ProccessEnteredNumber(int buttonIndex) {
    // Handled ahead of the input lock, so the close key still works after the fourth digit and
    // turns the result to false.
    if (buttonIndex == CloseIndex) {
        closeWasPressed = true;
        return;
    }
    // Locked from the fourth digit until the next Initialize; the delete key is ignored too, so a
    // full entry can no longer change.
    if (doNotAcceptNewInput)
        return;
    if (buttonIndex == DeleteIndex) {
        if (!userEnteredNumber.empty()) {
            userEnteredNumber.pop_back();
            ShowEntry();
        }
        return;
    }
    if (buttonIndex < 0 || buttonIndex > 9)
        return;
    userEnteredNumber += std::to_string(buttonIndex);
    ShowEntry();
    doNotAcceptNewInput = userEnteredNumber.size() == maxCharacters;
}

void ParentalGateController::ShowEntry() {
    if (engine::InputField* field = inputField.Get())
        field->SetText(userEnteredNumber);
}

void ParentalGateController::AnimateIfWrong() {
    if (userEnteredNumber == requestedNumber)
        return;
    // Plays only if an animation is set; without one a wrong number just gives no sign.
    if (Animated* area = textArea.Get(); area && !area->animationAsset.empty())
        area->Animate();
}

bool ParentalGateController::IsShowing() const {
    const DialogController* dialog = dialogController.Get();
    return dialog && dialog->IsDisplayed();
}

engine::Task<bool> ParentalGateController::VerifyParentAsync() {
    // Needed here in case the gate is asked before its Start has run: without the listener no key
    // would have an effect.
    StartOnce();
    DialogController* dialog = dialogController.Get();
    if (!dialog)
        co_return false;
    // Checked before Initialize, which would replace the number the open dialog is asking for.
    if (dialog->IsDisplayed()) {
        engine::Log::Warning("The parental gate is already showing; a second request is refused");
        co_return false;
    }
    Initialize();
    // The first callback becomes true at the close key or at the fourth digit, when the size 4
    // exceeds 3, whether or not the number is right.
    co_await dialog->ShowDialogAsync(
        [this] { return closeWasPressed || userEnteredNumber.size() > maxCharacters - 1; },
        [this] { return !closeWasPressed; }, HideDelay, [this] { AnimateIfWrong(); });
    // Judged only after the dialog's wait, from the final state. The texts must match exactly, so
    // "0427" is not met by "427".
    co_return !closeWasPressed && userEnteredNumber == requestedNumber;
}

} // namespace tintwell
