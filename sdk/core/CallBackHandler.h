#pragma once
// Registries that pair a request with its later reply: page-reply handlers by callback id, and
// native-call sessions awaiting a JSON reply.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/core/BaseSdk.h"
#include "sdk/core/SdkJson.h"

namespace Ostra {

class ICallBackHandler {
public:
    virtual ~ICallBackHandler() = default;
    virtual void Execute(const std::any& msg) = 0;
};
class IGetCallBackID {
public:
    virtual ~IGetCallBackID() = default;
    virtual int64_t GetCallBackID() const = 0;
};

// A handler registers itself under a fresh id at construction and leaves the registry when its
// reply runs. The registry shares ownership, so a handler lives until its reply (or Clear).
class CallBackHandler : public ICallBackHandler, public IGetCallBackID, public std::enable_shared_from_this<CallBackHandler> {
public:
    template <class H, class... A> static std::shared_ptr<H> Create(A&&... args) {
        auto h = std::shared_ptr<H>(new H(std::forward<A>(args)...));
        _handlers[h->_id] = h;
        return h;
    }
    void Execute(const std::any& data) override;
    int64_t GetCallBackID() const override { return _id; }
    static void Run(int64_t callbackId, const std::any& data);
    static bool IsRegistered(int64_t callbackId) { return _handlers.count(callbackId) != 0; }
    static void Clear();

protected:
    CallBackHandler() : _id(++_callBackId) {}
    virtual void OnExecute(const std::any& data) = 0;

private:
    static std::map<int64_t, std::shared_ptr<ICallBackHandler>> _handlers;
    static int64_t _callBackId;
    int64_t _id;
};

class GetCloudArchiveDataHandler : public CallBackHandler {
public:
    struct ResultData {
        bool IsSuccess = false;
        std::string Key;
        int64_t Version = 0;
        std::string Content;
        std::string Ret;
    };
    GetCloudArchiveDataHandler(Fn<const CloudArchiveGetDateResult&> success, Fn<const std::string&> fail)
        : _success(std::move(success)), _fail(std::move(fail)) {}

protected:
    void OnExecute(const std::any& data) override;

private:
    Fn<const CloudArchiveGetDateResult&> _success;
    Fn<const std::string&> _fail;
};

class GetCloudArchiveKeysHandler : public CallBackHandler {
public:
    struct ResultData {
        bool IsSuccess = false;
        std::vector<ArchiveKeyInfo> Keys;
        std::string Ret;
    };
    GetCloudArchiveKeysHandler(Fn<const CloudArchiveGetKeysResult&> onSuccess, Fn<const std::string&> onFail)
        : _onSuccess(std::move(onSuccess)), _onFail(std::move(onFail)) {}

protected:
    void OnExecute(const std::any& data) override;

private:
    Fn<const CloudArchiveGetKeysResult&> _onSuccess;
    Fn<const std::string&> _onFail;
};

class SessionItem {
public:
    static std::map<int64_t, std::shared_ptr<SessionItem>> SessionsMap;
    int64_t SessionId = 0;
    std::string MethodName;

    // Registered in SessionsMap only when `cb` is given.
    static std::shared_ptr<SessionItem> Create(std::string method, std::any sendData, Fn<const std::string&> cb);
    int64_t GetSession() const { return SessionId; }
    const std::any& SendData() const { return _sendData; }
    const Fn<const std::string&>& OnExecute() const { return _onExecute; }
    static void Invoke(int64_t session, const std::string& json);
    static void KillSession(int64_t session);
    void Dispose();
    static void Reset();

private:
    static int64_t _sessionId;
    std::any _sendData;
    Fn<const std::string&> _onExecute;
};

class ISessionCallBackResult {
public:
    virtual ~ISessionCallBackResult() = default;
    virtual int64_t Session() const = 0;
    virtual void SetSession(int64_t s) = 0;
    virtual void Parser(const std::string& json) = 0;
    virtual void Execute() = 0;
};

template <class T> class SessionCallBackResult : public ISessionCallBackResult {
public:
    int64_t session = 0;
    T Rsp{};
    SessionCallBackResult(int64_t s, std::function<void(const T&)> execute) : session(s), _onExecute(std::move(execute)) {}
    int64_t Session() const override { return session; }
    void SetSession(int64_t s) override { session = s; }
    void Parser(const std::string& json) override { Rsp = ZJson::FromJson<T>(json); }
    void Execute() override {
        if (_onExecute) _onExecute(Rsp);
    }

private:
    std::function<void(const T&)> _onExecute;
};

class SessionInvoker {
public:
    template <class T> static std::shared_ptr<SessionCallBackResult<T>> Bind(std::function<void(const T&)> execute) {
        ++_session;
        auto r = std::make_shared<SessionCallBackResult<T>>(_session, std::move(execute));
        _sessionCallBackResults[_session] = r;
        return r;
    }
    static void ReceiveSession(int64_t session) { _cacheSession = session; }
    // A reply for the remembered session; a reply that cannot be read is logged and dropped.
    static void Invoke(const std::string& msg);
    static void Reset();

private:
    static int64_t _session;
    static int64_t _cacheSession;
    static std::map<int64_t, std::shared_ptr<ISessionCallBackResult>> _sessionCallBackResults;
};

}  // namespace Ostra
