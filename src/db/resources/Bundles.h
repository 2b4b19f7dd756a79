// SPDX-License-Identifier: MIT
/// \class formwork::db::resources::Bundles
/// Bundles: puts every compiled-in table of the library into rt::ResourceBundle, at start-up and
/// on demand, so a lookup by base name finds it even where no code names a bundle class.
#pragma once

#include "db/BundlesExport.h"

namespace formwork::db::resources {

class FORMWORK_DB_BUNDLES_EXPORT Bundles {
public:
    /// Registers ResBundle, ConnBundle, PropBundle, SwingResource and ModelsResource with their
    /// variants; cheap after the first call and safe from any thread.
    static void registerAll();
};

} // namespace formwork::db::resources
