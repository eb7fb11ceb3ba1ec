#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

// Desktop tests need a full application (widgets, fonts) on the offscreen platform.
int main(int argc, char** argv) {
    tbx::test::prepareTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
