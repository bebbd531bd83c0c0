#pragma once
// The preferences keys of the notifications, by the names under which they are stored. Never
// change a text: they are the saved data of every install.
struct NotificationKeys {
    /// int, default 100: the last notification id handed out (nothing in the game uses it yet).
    static constexpr const char* LastIdAssigned = "LastIdAssigned";
};
