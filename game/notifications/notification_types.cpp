/*
 * Adds the component types to the global registry in one call, which has to run before anything
 * looks them up there.
 */
#include "game/notifications/notification_types.hpp"

#include "game/notifications/daily_retention_caller.hpp"
#include "game/notifications/notification_instance.hpp"
#include "game/notifications/notification_manager.hpp"

void registerNotificationTypes() {
    auto& types = tw::ComponentRegistry::global();
    types.add<NotificationManager>();
    types.add<DailyRetentionCaller>();
    types.add<NotificationInstance>();
}
