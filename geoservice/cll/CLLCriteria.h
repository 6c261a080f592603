#pragma once

/// What a caller asks of a provider.
struct CLLCriteria {
    int accuracy = 0;  ///< the provider's value is at most this
    int power = 0;     ///< the provider's value is at least this
    bool requiresFeature4 = false;
    bool requiresFeature5 = false;
    bool requiresFeature6 = false;
};
