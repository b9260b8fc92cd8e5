-- What the script module Engine registers, as the tests compare it with the Lua state: the
-- classes in registration order ({ Lua name, type name, registered base, whether it has a
-- collector }), the constants and every type name. The map scene and animation classes
-- join when their package files are added.
return {
    classes = {
        { "SCAsyncLoadImage", "SCAsyncLoadImage", "CCObject", false },
        { "SCCodeConvert", "SCCodeConvert", "CCObject", false },
        { "SCDataTransStream", "SCDataTransStream", "CCObject", false },
        { "SCTcpClient", "SCTcpClient", "core2d::CCObject", false },
        { "SCDataTransThread", "SCDataTransThread", "CCObject", true },
        { "SCDirectory", "SCDirectory", "CCObject", false },
        { "SCFile", "SCFile", "CCObject", false },
        { "SCInputStream", "SCInputStream", "CCObject", false },
        { "SCMessageCenter", "SCMessageCenter", "CCObject", false },
        { "SCOutputStream", "SCOutputStream", "CCObject", false },
        { "SCPath", "SCPath", "CCObject", false },
        { "SCPreLoadImage", "SCPreLoadImage", "CCObject", false },
        { "SCSortObject", "SCSortObject", "CCObject", false },
        { "SCSortArray", "SCSortArray", "CCObject", false },
        { "SCString", "SCString", "CCObject", true },
    },
    constants = {
        { "FrameTypeDat", 0 }, { "FrameTypePlist", 1 },
        { "EnumFrameAnchorCenter", 0 }, { "EnumFrameAnchorFoot", 1 },
        { "LuaNetEventConnectSuccess", 0 }, { "LuaNetEventConnectFailed", 1 }, { "LuaNetEventInterrupt", 2 },
        { "SC_DEVICE_TYPE_HD", 0 }, { "SC_DEVICE_TYPE_800x480", 1 }, { "SC_DEVICE_TYPE_960x540", 2 },
        { "SC_DEVICE_TYPE_1280x720", 3 }, { "SC_DEVICE_TYPE_1280x800", 4 }, { "SC_DEVICE_TYPE_1136x640", 5 },
        { "SC_DEVICE_TYPE_MIN", 6 },
    },
    typeNames = {
        "CCPoint", "SCMap", "CCMutableArray<SCString*>", "SCDataTransThread", "SCString",
        "SCAnimationFactory", "SCOutputStream", "SCAnimation", "SCInputStream", "SCPreLoadImage",
        "LUA_FUNCTION", "CCRect", "SCDirectory", "SCAsyncLoadImage", "SCTcpClient", "CCTMXTiledMap",
        "SCDataTransStream", "SCCodeConvert", "core2d::CCObject", "SEL_CallFuncO",
        "std::map<int,SCString>", "CCSize", "SCMessageCenter", "CCObject", "SCFile", "SCSortObject",
        "SCSceneElement", "core2d::SEL_CallFunc", "SCPath", "CCLayer", "SCSortArray",
        "CCTMXTiledMapDelegate", "SCMainScene",
    },
}
