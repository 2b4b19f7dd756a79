// SPDX-License-Identifier: MIT
// ModelsResourceLoader tests: one loader per process holding the bundle of the locale it was
// made under, and a failed load that is retried rather than kept as no bundle.
#include "db/swing/models/ModelsResourceLoader.h"

#include "db/resources/BundleTestSupport.h"
#include "db/swing/models/ModelsResource.h"

using namespace formwork;

using db::swing::models::ModelsResourceLoader;
using rt::Locale;

namespace {

using ModelsResourceLoaderTest = fwtest::DefaultLocaleTest;

// The only case that makes the process-wide loader, so it is made here under German.
TEST_F(ModelsResourceLoaderTest, SingletonLoadsOnceForTheDefaultLocale) {
    Locale::setDefault(Locale::GERMANY);
    ::testing::internal::CaptureStdout();
    ModelsResourceLoader::main({});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    ModelsResourceLoader& loader = ModelsResourceLoader::getInstance();
    EXPECT_EQ(&ModelsResourceLoader::getInstance(), &loader);
    EXPECT_EQ(loader.getBundle().getBaseName(), db::swing::models::ModelsResource::BASE_NAME);
    EXPECT_EQ(loader.getBundle().getString("ToolbarDefault_Text_Save"), "Disk");

    Locale::setDefault(Locale::FRANCE);
    EXPECT_EQ(loader.getBundle().getString("ToolbarDefault_Text_Save"), "Disk");
}

TEST_F(ModelsResourceLoaderTest, FailedLoadIsReportedAndRetried) {
    fwtest::expectFailedLoadIsRetried<ModelsResourceLoader>("fwtest.models.AbsentResource");
}

} // namespace
