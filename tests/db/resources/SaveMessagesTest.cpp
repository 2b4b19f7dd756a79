// SPDX-License-Identifier: MIT
// SaveMessages: the binding layer finds its save texts under its own base name in each of the
// four languages, and the "Saved." prefix of a failure after a commit follows the locale.
#include "db/resources/SaveMessages.h"

#include "binding/AfterSaveException.h"
#include "binding/Messages.h"
#include "db/resources/Bundles.h"
#include "rt/Locale.h"

#include <gtest/gtest.h>
#include <string>

using namespace formwork;

namespace {

TEST(SaveMessages, EveryLanguageHasEveryTextUnderTheBindingLayersName) {
    db::resources::Bundles::registerAll();
    EXPECT_STREQ(db::resources::SaveMessages::BASE_NAME, binding::Messages::BASE_NAME);
    const rt::Locale saved = rt::Locale::getDefault();
    struct Case {
        rt::Locale locale;
        const char* saved;
    };
    const Case cases[] = {
        {rt::Locale::US, "Saved. "},
        {rt::Locale("fr", "FR"), "Enregistré. "},
        {rt::Locale("de", "DE"), "Gespeichert. "},
        {rt::Locale("ja", "JP"), "保存しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        rt::Locale::setDefault(c.locale);
        for (const char* key :
             {binding::Messages::SAVED_REFRESH_FAILED, binding::Messages::OUTCOME_UNKNOWN,
              binding::Messages::OUTCOME_COMMITTED, binding::Messages::OUTCOME_ABORTED}) {
            const std::string text = binding::Messages::text(key, "<missing>");
            EXPECT_NE(text, "<missing>") << key;
        }
        const std::string what = binding::AfterSaveException("boom").what();
        EXPECT_EQ(what.rfind(c.saved, 0), 0u) << what;
        EXPECT_EQ(what.substr(what.size() - 4), "boom");
    }
    rt::Locale::setDefault(saved);
}

} // namespace
