#pragma once

/// Whether a data connection is open, or the cell offers a bearer for one.
bool fnIsDataConnectionAvailable();
