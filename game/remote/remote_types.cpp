#include "game/remote/remote_types.hpp"

#include "engine/scene/component_type.hpp"
#include "game/remote/show_ads_flag_server_download.hpp"

void registerRemoteTypes() { tw::ComponentRegistry::global().add<ShowAdsFlag_ServerDownload>(); }
