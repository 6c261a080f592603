#pragma once

#include <string>

enum SystemParameter { SPI_GETPLATFORMTYPE, SPI_GETOEMINFO };

/// The kind of phone ("PocketPC") and its model, from the registry.
std::u16string SystemParametersInfoW(SystemParameter parameter);
