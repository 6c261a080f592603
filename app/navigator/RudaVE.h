#pragma once

/// The journal's side of the navigator plug-ins. It is not built yet, and loads none.
class RudaVE {
public:
    bool Init() { return false; }
    bool HasNavigator() const { return false; }
};
