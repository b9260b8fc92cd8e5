#include "UpdateProcessor.h"

UpdateProcessor* UpdateProcessor::getSingleton()
{
    static UpdateProcessor* instance = new UpdateProcessor();
    return instance;
}
