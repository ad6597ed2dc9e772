#include "sdk/core/CallBackHandler.h"

#include "sdk/core/OstraSdk.h"

namespace Ostra {

std::map<int64_t, std::shared_ptr<ICallBackHandler>> CallBackHandler::_handlers;
int64_t CallBackHandler::_callBackId = 0;
std::map<int64_t, std::shared_ptr<SessionItem>> SessionItem::SessionsMap;
int64_t SessionItem::_sessionId = 0;
int64_t SessionInvoker::_session = 0;
int64_t SessionInvoker::_cacheSession = -1;
std::map<int64_t, std::shared_ptr<ISessionCallBackResult>> SessionInvoker::_sessionCallBackResults;

void CallBackHandler::Execute(const std::any& data) {
    auto keep = shared_from_this();  // the registry may hold the last reference
    _handlers.erase(_id);
    OnExecute(data);
}

void CallBackHandler::Run(int64_t callbackId, const std::any& data) {
    auto it = _handlers.find(callbackId);
    if (it == _handlers.end()) return;
    auto handler = it->second;
    handler->Execute(data);
}

void CallBackHandler::Clear() {
    _handlers.clear();
    _callBackId = 0;
}

void GetCloudArchiveDataHandler::OnExecute(const std::any& data) {
    const auto* r = std::any_cast<ResultData>(&data);
    if (!r) {
        if (_fail) _fail("unexpected reply");  // not our record: report it rather than stay silent
    } else if (r->IsSuccess) {
        if (_success) _success(CloudArchiveGetDateResult(r->Key, r->Version, r->Content));
    } else if (_fail) {
        _fail(r->Ret);
    }
    _success = nullptr;
    _fail = nullptr;
}

void GetCloudArchiveKeysHandler::OnExecute(const std::any& data) {
    const auto* r = std::any_cast<ResultData>(&data);
    if (!r) {
        if (_onFail) _onFail("unexpected reply");
    } else if (r->IsSuccess) {
        if (_onSuccess) _onSuccess(CloudArchiveGetKeysResult(r->Keys));
    } else if (_onFail) {
        _onFail(r->Ret);
    }
    _onSuccess = nullptr;
    _onFail = nullptr;
}

std::shared_ptr<SessionItem> SessionItem::Create(std::string method, std::any sendData, Fn<const std::string&> cb) {
    auto item = std::make_shared<SessionItem>();
    item->SessionId = ++_sessionId;
    item->MethodName = std::move(method);
    item->_sendData = std::move(sendData);
    item->_onExecute = cb;
    if (cb) SessionsMap[item->SessionId] = item;
    return item;
}

void SessionItem::Invoke(int64_t session, const std::string& json) {
    auto it = SessionsMap.find(session);
    if (it == SessionsMap.end()) return;
    auto item = it->second;
    auto fn = item->_onExecute;
    if (fn) fn(json);
    item->Dispose();
    KillSession(session);
}

void SessionItem::KillSession(int64_t session) {
    auto it = SessionsMap.find(session);
    if (it == SessionsMap.end()) return;
    it->second->Dispose();
    SessionsMap.erase(it);
}

void SessionItem::Dispose() {
    _sendData.reset();
    _onExecute = nullptr;
}

void SessionItem::Reset() {
    SessionsMap.clear();
    _sessionId = 0;
}

void SessionInvoker::Invoke(const std::string& msg) {
    OstraSdk::Log("SessionInvoker:" + msg);
    if (_cacheSession == -1) return;
    int64_t session = _cacheSession;
    _cacheSession = -1;
    auto it = _sessionCallBackResults.find(session);
    if (it == _sessionCallBackResults.end()) return;
    auto result = it->second;
    _sessionCallBackResults.erase(it);
    try {
        result->Parser(msg);
    } catch (const std::exception& e) {
        OstraSdk::Log(std::string("SessionInvoker parse error: ") + e.what());
        return;
    }
    result->Execute();
}

void SessionInvoker::Reset() {
    _session = 0;
    _cacheSession = -1;
    _sessionCallBackResults.clear();
}

}  // namespace Ostra
