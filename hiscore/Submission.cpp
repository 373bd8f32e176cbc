/*
 * Runs one OK press of the high-score dialog as plain string work: r is drawn, both field texts
 * are cut to their buffer sizes, the name and then the e-mail are checked, and only when both pass
 * and the name is not empty is the request address built and handed to the opener. A failed check
 * writes the corrected text back into the fields and stops, so the user sees the cut and presses
 * OK again.
 */
#include "hiscore/Submission.h"

#include "base/GameRandom.h"

#include <algorithm>

// The three draws of r come from the game's generator.
static_assert(gameRandomMax == randDrawMax);

std::int32_t drawSubmissionRandom() {
    const std::int32_t a = drawGameRandom();
    const std::int32_t b = drawGameRandom();
    const std::int32_t c = drawGameRandom();
    return a * b + c;
}

std::string readField(std::string_view fieldText, std::size_t bufferSize) {
    const std::string_view untilNul = fieldText.substr(0, fieldText.find('\0'));
    // Example: bufferSize 4 turns "abcdef" into "abc"; bufferSize 0 gives an empty string instead
    // of wrapping the size_t subtraction.
    return std::string(untilNul.substr(0, bufferSize == 0 ? 0 : bufferSize - 1));
}

bool checkName(std::string& name) {
    const auto bad =
        std::find_if(name.begin(), name.end(), [](char c) { return !isNameCharacter(c); });
    if (bad == name.end())
        return true;
    // Example: "ab-c" becomes "ab" and the result is false.
    name.erase(bad, name.end());
    return false;
}

EmailCheck checkEmail(std::string& email) {
    int atSigns = 0;
    for (std::size_t i = 0; i < email.size(); ++i) {
        const char c = email[i];
        // A second '@' counts as not allowed: "a@b@c" is cut to "a@b" with Cut.
        const bool allowed = isEmailCharacter(c) && (c != '@' || atSigns < 1);
        if (!allowed) {
            email.erase(i);
            return EmailCheck::Cut;
        }
        if (c == '@')
            ++atSigns;
    }
    // Example: "abc" passes every character but holds no '@', so it gives NoAt.
    return atSigns == 0 ? EmailCheck::NoAt : EmailCheck::Accepted;
}

std::string requestAddress(const std::string& baseAddress, const std::string& name,
                           std::int32_t score, const std::string& email, std::int32_t r) {
    return baseAddress + submissionTarget(name, score, email, r);
}

bool submitHighScore(SubmissionFields& fields, std::int32_t highScore,
                     const std::string& baseAddress, const AddressOpener& open) {
    // r is drawn before any check, so each press takes three draws from the game's generator, even
    // a rejected one.
    const std::int32_t r = drawSubmissionRandom();
    std::string name = readField(fields.name, nameBufferSize);
    std::string email = readField(fields.email, emailBufferSize);

    if (!checkName(name)) {
        fields.name = name;
        return false;
    }
    switch (checkEmail(email)) {
    case EmailCheck::Cut:
        fields.email = email;
        return false;
    case EmailCheck::NoAt:
        // A missing '@' clears the whole field instead of cutting it.
        fields.email.clear();
        return false;
    case EmailCheck::Accepted:
        break;
    }
    // An empty name passes checkName, so it is stopped here without changing either field.
    if (name.empty())
        return false;
    return open(requestAddress(baseAddress, name, highScore, email, r));
}
