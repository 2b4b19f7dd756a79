// SPDX-License-Identifier: MIT
/// \class formwork::db::resources::ResBundle_ja
/// ResBundle_ja: the Japanese texts of ResBundle, registered as its "_ja" variant.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::resources {

class FORMWORK_DB_BUNDLES_EXPORT ResBundle_ja {
public:
    virtual ~ResBundle_ja() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::resources
