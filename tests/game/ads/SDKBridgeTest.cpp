/*
 * Checks the path between the game and the publisher SDK's Java activity in both directions.
 * Outgoing calls go through QEXSDKInterface to methods defined on a simulated activity, whose
 * runtime records names and arguments. Incoming answers are sent as messages to the object named
 * "(qexsdk_callback)", which passes them to the slots set on the interface. The platform has to be
 * chosen before the first Instance call, since the tests get an Android implementation or a silent
 * one depending on it.
 */
#include <string>
#include <vector>

#include "AdsTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/android/JavaValue.h"
#include "game/ads/QEXSDKCallback.h"
#include "game/ads/QEXSDKInterface.h"
#include "game/ads/SDKInterfaceAndroid.h"

namespace {

using Engine::JavaValue;
using Engine::LogLevel;
using Tarvo::CallBackStatus;
using Tarvo::QEXSDKCallback;
using Tarvo::QEXSDKInterface;

using SDKBridgeTest = AdsTest;

TEST_F(SDKBridgeTest, EveryOperationCallsItsJavaMethodWithItsArguments) {
    RunAsAndroid();
    // RunAsAndroid defines only part of the activity, so the remaining methods are added here. The
    // stub returns true to a call without arguments, which answers the flag queries, and an empty
    // value to the others.
    for (const char* method :
         {"showSplash", "isSupportExit", "exchangeGift", "getElectFlag", "getSplashFlag",
          "showElect", "showElectGif", "startLevel", "finishLevel", "failLevel", "nativeLog"})
        device->Activity().Define(method, [](std::span<const JavaValue> args) {
            return args.empty() ? JavaValue(true) : JavaValue{};
        });
    QEXSDKInterface& sdk = QEXSDKInterface::Instance();
    EXPECT_NE(dynamic_cast<Tarvo::SDKInterfaceAndroid*>(&sdk), nullptr);
    sdk.Login();
    sdk.ShowBanner();
    sdk.ShowInters();
    sdk.ShowSplash();
    sdk.ShowVideo();
    sdk.HideBanner();
    EXPECT_TRUE(sdk.GetIntersFlag());
    EXPECT_TRUE(sdk.GetSplashFlag());
    EXPECT_TRUE(sdk.GetVideoFlag());
    EXPECT_TRUE(sdk.IsSupportExit());
    EXPECT_TRUE(sdk.SDKExit());
    sdk.Evaluation();
    EXPECT_TRUE(sdk.GetRateFlag());
    sdk.ExchangeGift("CODE");
    EXPECT_TRUE(sdk.GetElectFlag());
    sdk.ShowElect("t");
    sdk.ShowElectGif(0.25f, 0.5f);
    sdk.StartLevel("3");
    sdk.FinishLevel("3");
    sdk.FailLevel("4");
    sdk.NativeLog("hi");

    std::vector<std::string> called;
    // The runtime can record other kinds of access too; only method calls belong in the order
    // compared below.
    for (const auto& call : java->Calls())
        if (call.kind == Engine::SimulatedJavaRuntime::CallRecord::Kind::CallMethod)
            called.push_back(call.member);
    // The order must match the calls above one for one. Some names differ between the two sides:
    // SDKExit arrives as "exit" and Evaluation as "OnRate".
    EXPECT_EQ(called,
              (std::vector<std::string>{
                  "login",      "showBanner",    "showInters",    "showSplash",   "showVideo",
                  "hideBanner", "getIntersFlag", "getSplashFlag", "getVideoFlag", "isSupportExit",
                  "exit",       "OnRate",        "getRateFlag",   "exchangeGift", "getElectFlag",
                  "showElect",  "showElectGif",  "startLevel",    "finishLevel",  "failLevel",
                  "nativeLog"}));
    // Strings and floats have to arrive with their own Java types and in the order given.
    EXPECT_EQ(java->CallsOf("exchangeGift")[0].args, std::vector<JavaValue>{std::string("CODE")});
    EXPECT_EQ(java->CallsOf("showElectGif")[0].args, (std::vector<JavaValue>{0.25f, 0.5f}));
    EXPECT_EQ(java->CallsOf("failLevel")[0].args, std::vector<JavaValue>{std::string("4")});
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SDKBridgeTest, AFailedCallIsLoggedAndReadsFalseButExitIsTrue) {
    RunAsAndroid();
    // Defining the method again replaces the stub from RunAsAndroid. A string where a boolean is
    // expected is a failed call, even though the method itself ran.
    device->Activity().Define("getVideoFlag", [](std::span<const JavaValue>) {
        return JavaValue(std::string("yes"));  // not a boolean
    });
    device->Activity().Define("exit", [](std::span<const JavaValue>) -> JavaValue {
        throw Engine::JavaException("java.lang.IllegalStateException", "finishing");
    });
    QEXSDKInterface& sdk = QEXSDKInterface::Instance();
    EXPECT_FALSE(sdk.GetSplashFlag());  // no such method
    EXPECT_FALSE(sdk.GetVideoFlag());
    // The Java exception is caught and its message logged, and the result is still true, unlike
    // the flag queries, which fall back to false.
    EXPECT_TRUE(sdk.SDKExit());
    EXPECT_EQ(log->Count(LogLevel::Error, "getSplashFlag"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "getVideoFlag"), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "finishing"), 1);
}

TEST_F(SDKBridgeTest, WithoutAnActivityEveryCallIsLoggedAndNoneThrows) {
    Engine::Application::SetPlatform(Engine::Application::Platform::Android);
    QEXSDKInterface& sdk = QEXSDKInterface::Instance();  // no Java runtime attached
    // Getting the interface logs the first error by itself. GetIntersFlag and SDKExit then log one
    // each, which makes the 3 counted at the end.
    EXPECT_EQ(log->Count(LogLevel::Error, "no activity"), 1);
    EXPECT_FALSE(sdk.GetIntersFlag());
    EXPECT_TRUE(sdk.SDKExit());
    EXPECT_EQ(log->Count(LogLevel::Error), 3);
}

TEST_F(SDKBridgeTest, OffAndroidNothingIsCalledNorLogged) {
    QEXSDKInterface& sdk = QEXSDKInterface::Instance();
    EXPECT_FALSE(sdk.GetIntersFlag());
    EXPECT_FALSE(sdk.GetVideoFlag());
    EXPECT_FALSE(sdk.GetRateFlag());
    // On the desktop SDKExit reads false, whereas on Android it reads true even when the call
    // fails.
    EXPECT_FALSE(sdk.SDKExit());
    sdk.ShowVideo();
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(SDKBridgeTest, TheReceiverIsMadeOnceAndSurvivesSceneLoads) {
    Engine::SceneManager::RegisterScene("Other", [](Engine::Scene&) {});
    QEXSDKCallback& receiver = QEXSDKCallback::InitCallback();
    EXPECT_EQ(receiver.gameObject().Name(), "(qexsdk_callback)");
    EXPECT_EQ(&QEXSDKCallback::InitCallback(), &receiver);
    Engine::SceneManager::LoadScene("Other");
    EXPECT_EQ(&QEXSDKCallback::InitCallback(), &receiver);
    // Once the receiver is destroyed, InitCallback has to build another instead of returning the
    // old one. The name must be the same, because messages find the receiver by name.
    runtime.DestroyImmediate(receiver.gameObject());
    EXPECT_EQ(QEXSDKCallback::InitCallback().gameObject().Name(), "(qexsdk_callback)");
}

TEST_F(SDKBridgeTest, AnswersReachTheSlotsThroughMessagesToTheReceiver) {
    RunAsAndroid();
    QEXSDKInterface& sdk = QEXSDKInterface::Instance();
    sdk.Init();
    std::vector<CallBackStatus> videos;
    std::vector<std::string> gifts;
    sdk.OnVideoCallBack = [&](CallBackStatus status) { videos.push_back(status); };
    sdk.OnGetGiftInfo = [&](int number, const std::string& msg, const std::string& type) {
        gifts.push_back(std::to_string(number) + "/" + msg + "/" + type);
    };
    Engine::Application::SendMessage("(qexsdk_callback)", "OnInitSuc", "");
    AnswerVideo(R"({"videoResult":"1"})");
    // The receiver writes its trace of OnInitSuc at error level, so this one error is expected.
    // The test makes no Login call of its own, yet "login" has reached the activity once by now.
    EXPECT_EQ(log->Count(LogLevel::Error, "Callback->OnInitSuc"), 1);
    EXPECT_EQ(CallsOf("login"), 1u);
    // An unreadable video answer is still reported, as FAILURE, so the caller waiting on the slot
    // hears back.
    AnswerVideo("not json");
    // Missing gift fields take defaults: number 0 and an empty type give "0/x/". The array that
    // follows is not an object, so it adds no gift.
    Engine::Application::SendMessage("(qexsdk_callback)", "OnGetGiftInfo", R"({"msg":"x"})");
    Engine::Application::SendMessage("(qexsdk_callback)", "OnGetGiftInfo", "[1]");
    Step();
    EXPECT_EQ(videos, (std::vector{CallBackStatus::SUCCEED, CallBackStatus::FAILURE}));
    EXPECT_EQ(gifts, std::vector<std::string>{"0/x/"});

    // With the slot empty, even a successful answer has nowhere to go and must cause neither a
    // crash nor a warning.
    sdk.OnVideoCallBack = nullptr;
    AnswerVideo(R"({"videoResult":1})");  // dropped silently
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

}  // namespace
