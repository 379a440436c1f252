/*
 * Returns the single Session, created on first call and kept all run.
 */
#include "records/session.h"

namespace corvale::records {

Session& programSession() {
    static Session session;
    return session;
}

}  // namespace corvale::records
