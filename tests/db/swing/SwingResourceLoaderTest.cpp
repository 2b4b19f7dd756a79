// SPDX-License-Identifier: MIT
// SwingResourceLoader tests: one loader per process holding the bundle of the locale it was
// made under, and a failed load that is retried rather than kept as no bundle.
#include "db/swing/SwingResourceLoader.h"

#include "db/resources/BundleTestSupport.h"
#include "db/swing/SwingResource.h"

using namespace formwork;

using db::swing::SwingResourceLoader;
using rt::Locale;

namespace {

using SwingResourceLoaderTest = fwtest::DefaultLocaleTest;

// The only case that makes the process-wide loader, so it is made here under German.
TEST_F(SwingResourceLoaderTest, SingletonLoadsOnceForTheDefaultLocale) {
    Locale::setDefault(Locale::GERMANY);
    ::testing::internal::CaptureStdout();
    SwingResourceLoader::main({});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    SwingResourceLoader& loader = SwingResourceLoader::getInstance();
    EXPECT_EQ(&SwingResourceLoader::getInstance(), &loader);
    EXPECT_EQ(loader.getBundle().getBaseName(), db::swing::SwingResource::BASE_NAME);
    EXPECT_EQ(loader.getBundle().getString("JRecordNumberLabel_NA"), "n.v.");

    Locale::setDefault(Locale::FRANCE);
    EXPECT_EQ(loader.getBundle().getString("JRecordNumberLabel_NA"), "n.v.");
}

TEST_F(SwingResourceLoaderTest, FailedLoadIsReportedAndRetried) {
    fwtest::expectFailedLoadIsRetried<SwingResourceLoader>("fwtest.swing.AbsentResource");
}

} // namespace
