// SPDX-License-Identifier: MIT
/// \class formwork::db::resources::SaveMessages
/// SaveMessages: the texts the data-binding layer says about saves (binding::Messages reads them
/// under its BASE_NAME), in English, French, German and Japanese.
#pragma once

#include "db/BundlesExport.h"

namespace formwork::db::resources {

class FORMWORK_DB_BUNDLES_EXPORT SaveMessages {
public:
    /// binding::Messages::BASE_NAME: the binding layer sits above the texts and cannot be named.
    static constexpr const char* BASE_NAME = "formwork.binding.Messages";

    /// Makes the four tables known to rt::ResourceBundle; runs once, safe from any thread.
    static void registerTables();
};

} // namespace formwork::db::resources
