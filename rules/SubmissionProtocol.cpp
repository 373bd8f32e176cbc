/*
 * Builds the score request's target by pairing each key of submissionKeys with the value at the
 * same position, the check value last.
 */
#include "rules/SubmissionProtocol.h"

#include "rules/CheckValue.h"

std::string submissionTarget(const std::string& name, std::int32_t score, const std::string& email,
                             std::int32_t r) {
    const std::array<std::string, submissionKeys.size()> values = {
        std::to_string(gameId),    name, std::to_string(score), email, std::to_string(r),
        checkValue(name, score, r)};
    std::string target = submissionPath;
    for (std::size_t i = 0; i < submissionKeys.size(); ++i)
        target += (i == 0 ? "?" : "&") + std::string(submissionKeys[i]) + "=" + values[i];
    return target;
}
