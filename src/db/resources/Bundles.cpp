// SPDX-License-Identifier: MIT
// Bundles: the start-up registration of every table. fw_db's users link with
// --undefined=fw_db_register_bundles, which keeps this object (and its static registrar) in
// every program even though nothing calls into it by name.
#include "db/resources/Bundles.h"

#include "db/resources/ConnBundle.h"
#include "db/resources/PropBundle.h"
#include "db/resources/ResBundle.h"
#include "db/resources/SaveMessages.h"
#include "db/swing/SwingResource.h"
#include "db/swing/models/ModelsResource.h"

namespace formwork::db::resources {

void Bundles::registerAll() {
    ResBundle::registerTables();
    ConnBundle::registerTables();
    PropBundle::registerTables();
    SaveMessages::registerTables();
    swing::SwingResource::registerTables();
    swing::models::ModelsResource::registerTables();
}

namespace {
// The registry behind rt::ResourceBundle is a function-local static, so this is safe in any
// static-initialisation order.
[[maybe_unused]] const bool registeredAtStartUp = (Bundles::registerAll(), true);
} // namespace

} // namespace formwork::db::resources

extern "C" FORMWORK_DB_BUNDLES_EXPORT void fw_db_register_bundles() {
    formwork::db::resources::Bundles::registerAll();
}
