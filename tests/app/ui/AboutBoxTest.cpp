/*
 * Checks the About box: how it is placed and blocks the window, the texts it reports, and the web
 * address its link hands to the shell.
 */
#include "game/GameFiles.h"
#include "support/PlayerGridFixture.h"

namespace tbx::test {
namespace {

using AboutBoxTest = PlayerGridTest;

TEST_F(AboutBoxTest, OpensCentredOverADisabledWindowAndClosesBackToTheEditor) {
    tp.screen.size = QSize(1280, 1024);
    form().onCmdToolClick(ToolAbout);

    const AboutBox& about = form().about;
    EXPECT_TRUE(about.visible);
    EXPECT_FALSE(form().enabled);
    // The centre of the box has to lie at half the screen size times 15, which is 9600 across and
    // 7680 down for 1280 by 1024.
    EXPECT_EQ(about.rect.left + about.rect.width / 2, 1280 * 15 / 2);
    EXPECT_EQ(about.rect.top + about.rect.height / 2, 1024 * 15 / 2);
    // Keys go nowhere while it is open.
    EXPECT_TRUE(form().onFormKeyDown(key::F12, 0));
    EXPECT_EQ(grid().rows(), MinRows);

    // The focus is moved away first, so finding it on TxtPlayerf shows that closing the box put it
    // there.
    form().setFocus(FocusTarget::GridNum);
    form().onFrmAboutUnload();
    EXPECT_FALSE(about.visible);
    EXPECT_TRUE(form().enabled);
    EXPECT_EQ(form().focus.target, FocusTarget::TxtPlayerf);
}

TEST_F(AboutBoxTest, SaysWhatTheProgramIsAndWhoMadeIt) {
    EXPECT_EQ(AboutBox::programName(), QStringLiteral("Tombolix"));
    EXPECT_EQ(AboutBox::versionText(), QStringLiteral("Version ") + TOMBOLIX_VERSION);
    EXPECT_EQ(AboutBox::makerName(), QStringLiteral("Velmora Software"));
}

// The link opens the address the open game names, or the program's own.
TEST_F(AboutBoxTest, TheWebLinkOpensTheMakersAddress) {
    form().onLblWebClick();
    board().webAddress = QStringLiteral("https://pool.example/");
    form().onLblWebClick();
    // The addresses are compared in click order, the first click coming before the game names one.
    EXPECT_EQ(tp.shell.addresses,
              QStringList({gamefiles::makerWebAddress(), QStringLiteral("https://pool.example/")}));
}

} // namespace
} // namespace tbx::test
