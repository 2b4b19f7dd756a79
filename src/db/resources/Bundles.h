// SPDX-License-Identifier: MIT
/// \class formwork::db::resources::Bundles
/// Bundles: puts every compiled-in table of the library into rt::ResourceBundle, at start-up and
/// on demand, so a lookup by base name finds it even where no code names a bundle class.
#pragma once

namespace formwork::db::resources {

class Bundles {
public:
    /// Registers ResBundle, ConnBundle, PropBundle, SwingResource and ModelsResource with their
    /// variants; cheap after the first call and safe from any thread.
    static void registerAll();
};

} // namespace formwork::db::resources
