/*
 * Tests template 101 and its procedure, SubmissionDialog, with the dialog held in a DialogModel
 * instead of a window. The first two tests compare the parsed controls with a fixed table in tab
 * order and check that each procedure id names the control at its place. The rest type into the
 * model and send commands to the procedure, then read back field texts, the result and the
 * addresses the opener received.
 */
#include "hiscore/SubmissionDialog.h"
#include "base/GameRandom.h"
#include "dialog/DialogModel.h"
#include "tests/dialog/ControlIdCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr const char* base = "http://scores.test";
constexpr std::int32_t score = 1234;

// Template 101 held in memory with its procedure; the opener records addresses.
class SubmissionDialogModel : public testing::Test {
  protected:
    void SetUp() override {
        std::optional<DialogTemplate> parsed = highScoreTemplate("caption");
        ASSERT_TRUE(parsed.has_value());
        model.emplace(*parsed);
        // The opener captures this, so a test may set browserStarts after SetUp and the next OK
        // still sees the new value.
        procedure.emplace(*model, score, base, [this](const std::string& address) {
            sent.push_back(address);
            return browserStarts;
        });
        procedure->initialise();
    }
    // Emplaced in SetUp from the parsed template; declared before procedure, so procedure is
    // destroyed first.
    std::optional<DialogModel> model;
    std::optional<SubmissionDialog> procedure;
    std::vector<std::string> sent;
    bool browserStarts = true;
};
} // namespace

TEST(HighScoreTemplate, HoldsTheControlsInTabOrder) {
    std::optional<DialogTemplate> parsed = highScoreTemplate("http://scores.test/hiscore2003.php");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->id, 101);
    EXPECT_EQ(parsed->width, 186);
    EXPECT_EQ(parsed->height, 111);
    EXPECT_EQ(parsed->fontPoints, 8);
    EXPECT_TRUE(parsed->closeBox);
    EXPECT_EQ(parsed->caption, "http://scores.test/hiscore2003.php");

    namespace S = ControlStyle;
    // Both edits share this style; only OK adds Default.
    const std::uint32_t field = S::Border | S::AutoHScroll | S::TabStop;
    const std::vector<DialogControl> expected = {
        {1003, ControlKind::Button, "OK", 7, 90, 50, 14, S::Default | S::TabStop},
        {1004, ControlKind::Button, "Cancel", 129, 90, 50, 14, S::TabStop},
        {NoControlId, ControlKind::Static, "INTERNET HIGHSCORE", 7, 7, 172, 9, S::Center},
        {1000, ControlKind::Edit, "", 39, 42, 140, 15, field},
        {NoControlId, ControlKind::Static, "NAME", 7, 42, 33, 13, S::VCenter},
        {1001, ControlKind::Edit, "", 39, 61, 140, 15, field},
        {NoControlId, ControlKind::Static, "E-MAIL", 7, 62, 33, 13, S::VCenter},
        {1002, ControlKind::Static, "SCORE", 7, 17, 172, 13, S::Center | S::VCenter},
    };
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(parsed->controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const DialogControl& got = parsed->controls[i];
        const DialogControl& want = expected[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.text, want.text);
        // Geometry is compared as one vector, so a mismatch shows all four values at once.
        EXPECT_EQ(std::vector<int>({got.x, got.y, got.width, got.height}),
                  std::vector<int>({want.x, want.y, want.width, want.height}));
        EXPECT_EQ(got.style, want.style);
    }
}

// The procedure's ids (SubmissionControl) are written apart from hiscore.dlg:
// each must name the control it means, found by its place in the tab order.
TEST(HighScoreTemplate, ProcedureIdsNameTheirControls) {
    std::optional<DialogTemplate> parsed = highScoreTemplate("caption");
    ASSERT_TRUE(parsed.has_value());
    // The indexes are places in the previous test's list: 3 and 5 are the two edits, and 7 is the
    // SCORE static.
    const NamedControl named[] = {
        {SubmissionControl::Ok, 0, "OK"},       {SubmissionControl::Cancel, 1, "Cancel"},
        {SubmissionControl::Name, 3, "Name"},   {SubmissionControl::Email, 5, "Email"},
        {SubmissionControl::Score, 7, "SCORE"},
    };
    expectIdsNameTheirControls(*parsed, named);
}

TEST_F(SubmissionDialogModel, ShowsTheScoreAndLimitsTheFields) {
    EXPECT_EQ(model->text(SubmissionControl::Score), "SCORE: 1234");
    // 25 typed characters keep 20 and 70 keep 60, the two field limits.
    model->typeText(SubmissionControl::Name, std::string(25, 'n'));
    model->typeText(SubmissionControl::Email, std::string(70, 'e'));
    EXPECT_EQ(model->text(SubmissionControl::Name), std::string(20, 'n'));
    EXPECT_EQ(model->text(SubmissionControl::Email), std::string(60, 'e'));
}

TEST_F(SubmissionDialogModel, OnlyOkAndCancelAnswer) {
    model->typeText(SubmissionControl::Name, "Alice");
    model->typeText(SubmissionControl::Email, "alice@example.org");
    // 2 is what Escape and the close box send; the rest are ids that send no
    // command of their own.
    for (int ignored : {2, 1, 0, SubmissionControl::Name, SubmissionControl::Email,
                        SubmissionControl::Score, NoControlId}) {
        procedure->onCommand(ignored);
        EXPECT_FALSE(model->result().has_value()) << "command " << ignored;
    }
    EXPECT_TRUE(sent.empty());
    // Only Cancel ends the dialog here, with result 0 and no address sent.
    procedure->onCommand(SubmissionControl::Cancel);
    EXPECT_EQ(model->result(), 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SubmissionDialogModel, OkCorrectsTheFieldsUntilTheRequestGoesOut) {
    seedGameRandom(2024);
    model->typeText(SubmissionControl::Name, "Ann Lee");
    model->typeText(SubmissionControl::Email, "ann-lee@example.org");
    procedure->onCommand(SubmissionControl::Ok);
    EXPECT_EQ(model->text(SubmissionControl::Name), "Ann");
    EXPECT_EQ(model->text(SubmissionControl::Email), "ann-lee@example.org");
    procedure->onCommand(SubmissionControl::Ok);
    EXPECT_EQ(model->text(SubmissionControl::Email), "ann");
    procedure->onCommand(SubmissionControl::Ok);
    EXPECT_EQ(model->text(SubmissionControl::Email), "");
    EXPECT_FALSE(model->result().has_value());
    EXPECT_TRUE(sent.empty());

    model->typeText(SubmissionControl::Email, "ann@example.org");
    procedure->onCommand(SubmissionControl::Ok);
    EXPECT_EQ(model->result(), 0);
    // Three unsent presses drew three numbers each, so nine draws are skipped before the fourth
    // press's random.
    seedGameRandom(2024);
    for (int i = 0; i < 9; ++i)
        drawGameRandom();
    const std::int32_t r = drawSubmissionRandom();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], requestAddress(base, "Ann", score, "ann@example.org", r));
}

TEST_F(SubmissionDialogModel, BrowserThatDoesNotStartLeavesTheDialogOpen) {
    browserStarts = false;
    model->typeText(SubmissionControl::Name, "Alice");
    model->typeText(SubmissionControl::Email, "alice@example.org");
    // The opener was called once, but its failure leaves the result unset.
    procedure->onCommand(SubmissionControl::Ok);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(model->result().has_value());
}
