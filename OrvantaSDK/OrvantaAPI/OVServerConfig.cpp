/*
 * Keeps one process-wide configuration in a function-local static, and builds configurations in
 * which one server answers for every base.
 */
#include "OVServerConfig.h"

OVServerConfig& OVServerConfig::shared()
{
    static OVServerConfig s_config;
    return s_config;
}

OVServerConfig OVServerConfig::singleServer(const std::string& httpBase, const std::string& httpsBase,
                                            const std::string& caFile)
{
    OVServerConfig c;
    c.apiBase = httpBase;
    c.apiTlsBase = httpsBase;
    c.payBase = httpBase;
    c.collectorBase = httpBase;
    c.webAccountBase = httpBase;
    c.caFile = caFile;
    return c;
}
