#include "mailbox.h"

#include <QCoreApplication>
#include <QEvent>

namespace Results {

namespace {

class Delivery : public QEvent {
public:
    static QEvent::Type type() {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    explicit Delivery(std::function<void()> deliver)
        : QEvent(type()), deliver(std::move(deliver)) {}

    const std::function<void()> deliver;
};

} // namespace

// A child of the receiver: it goes when the receiver goes, and Qt drops the events
// still posted to it.
class Mailbox::Inbox : public QObject {
public:
    Inbox(QObject* receiver, std::shared_ptr<Mailbox> box)
        : QObject(receiver), m_box(std::move(box)) {}
    ~Inbox() override {
        const std::lock_guard lock(m_box->m_mutex);
        m_box->m_inbox = nullptr;
    }

protected:
    void customEvent(QEvent* event) override {
        if (event->type() == Delivery::type())
            static_cast<Delivery*>(event)->deliver();
    }

private:
    std::shared_ptr<Mailbox> m_box;
};

std::shared_ptr<Mailbox> Mailbox::create(QObject* receiver) {
    auto box = std::make_shared<Mailbox>();
    box->m_inbox = new Inbox(receiver, box);
    return box;
}

bool Mailbox::post(std::function<void()> deliver) {
    // Posted under the mutex: the inbox either still exists, and then its destruction
    // drops the event with it, or it is already null here.
    const std::lock_guard lock(m_mutex);
    if (!m_inbox)
        return false;
    QCoreApplication::postEvent(m_inbox, new Delivery(std::move(deliver)));
    return true;
}

bool Mailbox::open() {
    const std::lock_guard lock(m_mutex);
    return m_inbox != nullptr;
}

} // namespace Results
