/*
 * Returns the version text defined as a macro at build time.
 */
#include "store/version.h"

namespace store {

QString productVersion() {
    return QStringLiteral(VINDRELLA_VERSION_TEXT);
}

} // namespace store
