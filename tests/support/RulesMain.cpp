// GoogleTest's main for the rule tests: an application without a window system, and a check
// that no test leaves process-wide state behind for the next one in the same process.
#include "RulesSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new clickmonger::test::CoreStateLeakCheck);
    return RUN_ALL_TESTS();
}
