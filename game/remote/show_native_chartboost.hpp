#pragma once
// The house-ad trigger inside the full promotion panel: each time it is enabled it asks the
// house ad of its list to show (which shows nothing until the house ad's picture is there).
#include "engine/scene/component.hpp"

class ShowNativeChartboost : public tw::Component {
    TW_COMPONENT(ShowNativeChartboost, tw::Component)
public:
    /// The list whose house ad is shown (0 or 1; any other value keeps the last valid list).
    int customPrmotionalListNo = 0;

    /// The list in use.
    int listNoToGo() const { return listNoToGo_; }

    static void describe(tw::TypeBuilder<ShowNativeChartboost>& t);

protected:
    void onEnable() override;

private:
    int listNoToGo_ = 0;
};
