#include <QApplication>
#include <gtest/gtest.h>

#include "window/Translation.h"

// One application for all window tests, set up as the program sets up its
// own. They run on the offscreen platform unless told otherwise, so that they
// list and run with no display.
int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installQtTranslation(app);
    return RUN_ALL_TESTS();
}
