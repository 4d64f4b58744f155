#pragma once
// How a worker thread hands its results to an object of the window's thread: post()
// runs a function there, through the event loop. Once the receiver is gone, whatever
// is still posted is dropped and post() says false, so a worker that outlives the
// window (a read stuck on a dead share) finds nobody and ends.

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>

namespace Results {

class Mailbox {
public:
    // The box of this receiver, shared by the workers that post to it.
    static std::shared_ptr<Mailbox> create(QObject* receiver);

    // From any thread; the function runs in the receiver's thread while it still lives.
    bool post(std::function<void()> deliver);
    bool open();

private:
    class Inbox;
    std::mutex m_mutex;
    QObject* m_inbox = nullptr;
};

} // namespace Results
