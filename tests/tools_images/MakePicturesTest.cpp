/*
 * Runs the make_pictures program through the shell with bad command lines and with folders set up
 * so that writing must fail. Each case must end with status 1 and print "make_pictures: " followed
 * by its specific message. The scratch folder is named after the process id and is removed at the
 * end.
 */
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Runs make_pictures with the given arguments (already quoted).
ProgramRun makePictures(const std::string& arguments) {
    return runCommand(std::string("'") + MAKE_PICTURES + "' " + arguments);
}

TEST(MakePictures, BadArgumentsOrFoldersEndWithAMessageAndStatus1) {
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("make_pictures_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    // A plain file where the run folder should be, and a folder where a
    // picture should be written.
    std::ofstream(scratch / "blocked").put('x');
    // A folder named tile64.bmp means opening that path as a file fails.
    std::filesystem::create_directories(scratch / "taken" / "mahjong" / "tile64.bmp");
    struct ArgumentCase {
        std::string arguments;
        std::string message;
    };
    const std::vector<ArgumentCase> cases = {
        {"", "usage: make_pictures RUN_DIR"},
        {"a b", "usage: make_pictures RUN_DIR"},
        {"'" + (scratch / "blocked").string() + "'",
         "cannot create " + (scratch / "blocked" / "mahjong").string()},
        {"'" + (scratch / "taken").string() + "'",
         "cannot create " + (scratch / "taken" / "mahjong" / "tile64.bmp").string()},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE("arguments: " + c.arguments);
        const ProgramRun run = makePictures(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("make_pictures: " + c.message), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(scratch);
}

} // namespace
