/*
 * Runs the UI tests on Qt's offscreen platform, chosen before the application exists.
 */
#include "Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ombrix::TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
