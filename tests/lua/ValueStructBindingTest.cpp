// Colours, vertices, quads, grid sizes and blend functions as scripts make, read and change them.
#include <vector>

#include "CCBlendProtocol.h"
#include "CCParticleVertexTypes.h"
#include "BindingFixture.h"

using namespace core2d;

namespace {

// Script-owned values of the structures no maker produces, as by-value results push them.
template <class T>
int pushOwned(lua_State* L, const char* type)
{
    // T{} zero-fills the value, and registering the new box for collection makes Lua own it.
    tolua_pushusertype(L, new T{}, type);
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

int newBlendFunc(lua_State* L)
{
    // Arguments 1 and 2 become the two factors; a missing argument reads as 0.
    auto* blend = new ccBlendFunc{static_cast<GLenum>(lua_tonumber(L, 1)), static_cast<GLenum>(lua_tonumber(L, 2))};
    tolua_pushusertype(L, blend, "ccBlendFunc");
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

}  // namespace

class ValueStructBindingTest : public vqtest::BindingFixture {
protected:
    void SetUp() override
    {
        BindingFixture::SetUp();
        // Capture-free lambdas convert to plain Lua C functions, so each maker needs no named
        // wrapper.
        lua_register(L, "newQuad2", [](lua_State* S) { return pushOwned<ccQuad2>(S, "ccQuad2"); });
        lua_register(L, "newPointSprite", [](lua_State* S) { return pushOwned<ccPointSprite>(S, "ccPointSprite"); });
        lua_register(L, "newQuad", [](lua_State* S) { return pushOwned<ccV3F_C4B_T2F_Quad>(S, "ccV3F_C4B_T2F_Quad"); });
        lua_register(L, "newBlendFunc", newBlendFunc);
    }
    template <class T>
    T* value(const char* name)
    {
        lua_getglobal(L, name);
        // The pointer lives only as long as the global keeps its box from being collected.
        T* v = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return v;
    }
};

TEST_F(ValueStructBindingTest, MakersConvertTheirNumbers)
{
    // Makers keep the low 8 bits: 300 gives 44 (300 - 256), -1 gives 255, and 255.9 drops its
    // fraction to 255.
    EXPECT_EQ(numbers("ccc3(300, -1, 255.9).r, ccc3(300, -1, 255.9).g, ccc3(300, -1, 255.9).b"),
              (std::vector<double>{44, 255, 255}));
    // Alpha 256 wraps to 0, and ccg truncates toward zero, 2.9 to 2 and -2.9 to -2.
    EXPECT_EQ(numbers("ccc4(1, 2, 3, 256).a, ccg(2.9, -2.9).x, ccg(2.9, -2.9).y"), (std::vector<double>{0, 2, -2}));
    // Bytes are divided by 255, so 51 gives 0.2 and 255 gives 1; the missing alpha becomes 1.
    ok("f = ccc4FFromccc3B(ccc3(255, 0, 51))");
    EXPECT_FLOAT_EQ(static_cast<float>(number("f.r")), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(number("f.g")), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(number("f.b")), 0.2f);
    EXPECT_FLOAT_EQ(static_cast<float>(number("f.a")), 1);
    ok(R"(
        local b = ccc4(10, 20, 30, 40)
        same = tostring(ccc4FEqual(ccc4FFromccc4B(b), ccc4FFromccc4B(b)))
        local other = ccc4FFromccc4B(b)
        other.a = 0.5
        differs = tostring(ccc4FEqual(ccc4FFromccc4B(b), other))
        v2, v3, t2 = vertex2(1.5, 2), vertex3(1, 2, 3), tex2(0.25, 0.75)
    )");
    EXPECT_EQ(global("same"), "true");
    EXPECT_EQ(global("differs"), "false");
    EXPECT_EQ(numbers("v2.x, v3.z, t2.v"), (std::vector<double>{1.5, 3, 0.75}));
}

TEST_F(ValueStructBindingTest, ByteFieldsKeepTheLowBits)
{
    // Field writes wrap the same way as the makers: 257 keeps 1, -1 becomes 255 and 3.99 becomes
    // 3.
    ok("c = ccc3(0, 0, 0) c.r = 257 c.g = -1 c.b = 3.99");
    EXPECT_EQ(numbers("c.r, c.g, c.b"), (std::vector<double>{1, 255, 3}));
}

TEST_F(ValueStructBindingTest, FieldsOfStructuresChangeTheirContainer)
{
    // Reading a struct field gives a box pointing into its container, so writes through q.br,
    // s.color or quad.tr.colors change the container itself.
    ok(R"(
        q = newQuad2()
        q.tl.x = 5
        local br = q.br
        br.y = -2
        s = newPointSprite()
        s.pos = vertex2(3, 4)
        s.color.a = 200
        s.size = 1.5
        quad = newQuad()
        quad.tr.colors.g = 7
        quad.bl.texCoords = tex2(0.5, 1)
        kept = newQuad2().bl       -- outlives the quad's own box
        collectgarbage()
        kept.x = 9
    )");
    const ccQuad2* q = value<ccQuad2>("q");
    EXPECT_EQ(q->tl.x, 5);
    EXPECT_EQ(q->br.y, -2);
    const ccPointSprite* s = value<ccPointSprite>("s");
    EXPECT_EQ(s->pos.x, 3);
    EXPECT_EQ(s->pos.y, 4);
    EXPECT_EQ(s->color.a, 200);
    EXPECT_EQ(s->size, 1.5f);
    const ccV3F_C4B_T2F_Quad* quad = value<ccV3F_C4B_T2F_Quad>("quad");
    EXPECT_EQ(quad->tr.colors.g, 7);
    EXPECT_EQ(quad->bl.texCoords.u, 0.5f);
    // The vertex box still takes and returns a value after a collection that left no script
    // reference to the quad that held it.
    EXPECT_EQ(number("kept.x"), 9);
}

TEST_F(ValueStructBindingTest, BlendFactorsCopyByAssignment)
{
    // b.dst = a.src copies factor 1 into b, and tolua.type shows a factor field as a GLenum box
    // rather than a number.
    ok(R"(
        a, b = newBlendFunc(1, 771), newBlendFunc(0, 0)
        b.src = a.src
        b.dst = a.src
        srcType = tolua.type(a.src)
    )");
    EXPECT_EQ(value<ccBlendFunc>("b")->src, 1u);
    EXPECT_EQ(value<ccBlendFunc>("b")->dst, 1u);
    EXPECT_EQ(global("srcType"), "GLenum");
    EXPECT_NE(run("a.src = 3"), "") << "a number is no blend factor";
}
