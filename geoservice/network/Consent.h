#pragma once

// Whether this program may use the outside location service. The service's own values are only ever read.

/// True only for a program that has used the service before, where the service's word is to decide, and that has no
/// permission from it. A first use is put on record.
bool IsConsentDenied();

/// Whether the service's terms were accepted and it permits this program.
bool HasAcceptedTerms();
