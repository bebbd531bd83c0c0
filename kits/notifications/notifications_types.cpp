/*
 * Registers the notifications manager with the global component registry for scene files and
 * scripts.
 */
#include "kits/notifications/notifications_types.hpp"

#include "engine/scene/component_type.hpp"
#include "kits/notifications/local_notifications_manager.hpp"

void registerNotificationsTypes() { tw::ComponentRegistry::global().add<tw::notifications::LocalNotificationsManager>(); }
