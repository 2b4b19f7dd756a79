// SPDX-License-Identifier: MIT
/// \class formwork::db::resources::ResBundle_de
/// ResBundle_de: the German texts of ResBundle, registered as its "_de" variant.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::resources {

class FORMWORK_DB_BUNDLES_EXPORT ResBundle_de {
public:
    virtual ~ResBundle_de() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::resources
