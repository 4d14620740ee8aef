/*
 * Exercises the C++ side of the Java bridge against a simulated Java runtime. The fixture attaches
 * a fresh runtime to AndroidBridge; a test then defines classes, fields and methods on it, or lets
 * a simulated device do so, and reaches them through AndroidJavaClass and AndroidJavaObject. What
 * comes back is checked as a value, as the class name of a raised Java exception or as an entry in
 * the runtime's call record. A class lookup needs an attached runtime, so Attach has to come
 * before an AndroidJavaClass is built.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/AndroidJavaObject.h"
#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "support/EngineTest.h"

namespace {

using Engine::AndroidBridge;
using Engine::AndroidJavaClass;
using Engine::AndroidJavaObject;
using Engine::JavaException;
using Engine::JavaObjectHandle;
using Engine::JavaValue;
using Engine::SimulatedAndroidDevice;
using Engine::SimulatedJavaRuntime;
using Kind = SimulatedJavaRuntime::CallRecord::Kind;

class AndroidBridgeTest : public EngineTest {
protected:
    // Members are initialised before the constructor body runs, so `java` already holds its
    // runtime here although it is declared further down.
    AndroidBridgeTest() { AndroidBridge::Attach(java); }

    // The Java class name of the exception `call` throws, or "" when it throws none.
    template <class F>
    static std::string Thrown(F&& call) {
        // An exception of another type is not caught here and reaches the test itself, so it can't
        // be mistaken for a Java one.
        try {
            call();
        } catch (const JavaException& e) {
            return e.JavaClass();
        }
        return "";
    }

    // Shared with the bridge, because the tests go on defining classes and reading calls through
    // it after attaching it.
    std::shared_ptr<SimulatedJavaRuntime> java = std::make_shared<SimulatedJavaRuntime>();
};

TEST_F(AndroidBridgeTest, ValuesCrossAsTheirJavaTypesAndEveryCallIsRecorded) {
    SimulatedJavaRuntime::ClassDefinition& tools = java->DefineClass("org.example.Tools");
    tools.staticFields["NAME"] = std::string("tools");
    auto box = java->NewObject("org.example.Box");
    box->Define("sum", [](std::span<const JavaValue> args) {
        // The total is 64 bits wide because 5'000'000'000 does not fit in 32. `std::get` throws
        // when an argument arrived as another type, so the method also checks that a long array
        // and an int came across.
        int64_t total = 0;
        for (int64_t v : std::get<std::vector<int64_t>>(args[0])) total += v;
        return JavaValue(total + std::get<int32_t>(args[1]));
    });
    // The lambda keeps its own copy of `box`, so the object handed out by "box" is the one the
    // test compares with below.
    tools.staticMethods["box"] = [box](std::span<const JavaValue> args) {
        box->fields["label"] = args[0];
        return JavaValue(JavaObjectHandle(box));
    };

    AndroidJavaClass type("org.example.Tools");
    EXPECT_EQ(type.GetStatic<std::string>("NAME"), "tools");
    AndroidJavaObject made = type.CallStatic<AndroidJavaObject>("box", "label");
    ASSERT_TRUE(made);
    // The literal 3 is a C++ int and crosses as a Java int, while the vector crosses as an array
    // of longs: 1 + 2 + 5'000'000'000 + 3 = 5'000'000'006.
    EXPECT_EQ(made.Call<int64_t>("sum", std::vector<int64_t>{1, 2, 5'000'000'000}, 3),
              5'000'000'006);

    const std::vector<SimulatedJavaRuntime::CallRecord>& calls = java->Calls();
    // One record each for the class lookup, the field read, the static call and the method call.
    // Setting up with DefineClass and NewObject leaves no record.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::FindClass);
    EXPECT_EQ(calls[1].kind, Kind::GetStatic);
    EXPECT_EQ(calls[2].kind, Kind::CallStatic);
    EXPECT_EQ(calls[2].args, std::vector<JavaValue>{std::string("label")});
    EXPECT_EQ(calls[3].kind, Kind::CallMethod);
    EXPECT_EQ(calls[3].type, "org.example.Box");
    EXPECT_EQ(calls[3].object, JavaObjectHandle(box));
    ASSERT_EQ(calls[3].args.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<std::vector<int64_t>>(calls[3].args[0]));
    EXPECT_TRUE(std::holds_alternative<int32_t>(calls[3].args[1]));
    EXPECT_EQ(calls[3].result, JavaValue(int64_t{5'000'000'006}));
}

TEST_F(AndroidBridgeTest, MissingClassesMembersAndWrongResultsRaiseJavaExceptions) {
    SimulatedJavaRuntime::ClassDefinition& tools = java->DefineClass("org.example.Tools");
    tools.staticFields["COUNT"] = 3;
    // An empty JavaValue plays the part of Java's null.
    tools.staticMethods["nothing"] = [](std::span<const JavaValue>) { return JavaValue{}; };

    EXPECT_EQ(Thrown([] { AndroidJavaClass("org.example.Missing"); }),
              "java.lang.ClassNotFoundException");
    AndroidJavaClass type("org.example.Tools");
    EXPECT_EQ(Thrown([&] { type.GetStatic<int32_t>("MISSING"); }), "java.lang.NoSuchFieldError");
    EXPECT_EQ(Thrown([&] { type.CallStatic("missing"); }), "java.lang.NoSuchMethodError");
    EXPECT_EQ(Thrown([&] { type.GetStatic<std::string>("COUNT"); }),
              "java.lang.ClassCastException");
    // Receiving null is no error: it gives an object that tests false. The exception comes with
    // the first call made on it.
    const AndroidJavaObject none = type.CallStatic<AndroidJavaObject>("nothing");
    EXPECT_FALSE(none);
    EXPECT_EQ(Thrown([&] { none.Call("anything"); }), "java.lang.NullPointerException");

    // The class name used here was found earlier in this test, so the different exception tells
    // "no runtime attached" apart from "no such class".
    AndroidBridge::Attach(nullptr);
    EXPECT_EQ(Thrown([] { AndroidJavaClass("org.example.Tools"); }),
              "java.lang.IllegalStateException");
}

TEST_F(AndroidBridgeTest, EachEngineHasItsOwnJavaRuntime) {
    {
        // While `inner` lives it is the current engine, and nothing has been attached to it. The
        // block ends its life before the second check, which then sees the fixture's engine and
        // its runtime again.
        Engine::Runtime inner;
        EXPECT_FALSE(AndroidBridge::Attached());
    }
    EXPECT_TRUE(AndroidBridge::Attached());
}

TEST_F(AndroidBridgeTest, SimulatedDeviceOffersTheVibratorOfItsApiLevel) {
    struct Case {
        int apiLevel;
        bool hasEffects;
    };
    // The two levels lie on either side of the one that brought VibrationEffect to Android, API
    // 26.
    for (const Case& c : {Case{25, false}, Case{26, true}}) {
        SCOPED_TRACE(c.apiLevel);
        // A new runtime for each case keeps the classes and recorded calls of the previous one
        // out; the count of "vibrate" calls at the end relies on that.
        java = std::make_shared<SimulatedJavaRuntime>();
        AndroidBridge::Attach(java);
        SimulatedAndroidDevice device(*java, {.apiLevel = c.apiLevel});

        // Java's binary name for a nested class joins the two with `$`, so this is VERSION inside
        // android.os.Build.
        EXPECT_EQ(AndroidJavaClass("android.os.Build$VERSION").GetStatic<int32_t>("SDK_INT"),
                  c.apiLevel);
        const AndroidJavaObject activity = AndroidJavaClass(AndroidBridge::kPlayerClass)
                                               .GetStatic<AndroidJavaObject>("currentActivity");
        const AndroidJavaObject vibrator =
            activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
        ASSERT_TRUE(vibrator);
        EXPECT_EQ(vibrator.Handle()->ClassName(), "android.os.Vibrator");
        EXPECT_TRUE(vibrator.Call<bool>("hasVibrator"));
        // The cast matters: a plain 100 would cross as an int, and no "vibrate" takes one.
        vibrator.Call("vibrate", int64_t{100});
        // The pattern holds milliseconds, first a wait and then a buzz; -1 means that it does not
        // repeat.
        vibrator.Call("vibrate", std::vector<int64_t>{0, 50}, -1);
        // An int where Java has a long names no method.
        EXPECT_EQ(Thrown([&] { vibrator.Call("vibrate", 100); }), "java.lang.NoSuchMethodError");

        if (c.hasEffects) {
            AndroidJavaClass effects("android.os.VibrationEffect");
            EXPECT_EQ(effects.GetStatic<int32_t>("DEFAULT_AMPLITUDE"),
                      SimulatedAndroidDevice::kDefaultAmplitude);
            const AndroidJavaObject effect =
                effects.CallStatic<AndroidJavaObject>("createOneShot", int64_t{100}, 128);
            vibrator.Call("vibrate", effect);
            EXPECT_TRUE(vibrator.Call<bool>("hasAmplitudeControl"));
        } else {
            EXPECT_EQ(Thrown([] { AndroidJavaClass("android.os.VibrationEffect"); }),
                      "java.lang.ClassNotFoundException");
        }
        // The call with the int is recorded even though it throws, so both levels count three: the
        // long, the pattern and the failed int. The effect adds a fourth on 26.
        EXPECT_EQ(java->CallsOf("vibrate").size(), c.hasEffects ? 4u : 3u);
    }
}

}  // namespace
