/*
 * Sends one Notify call over a connection opened for that call alone, and waits for the reply
 * before closing it. The message is built step by step with `ok` carrying the outcome: after the
 * first failure the later steps are skipped and nothing is sent. Nothing is kept between calls,
 * and the message and connection are released on success and failure alike.
 */
#include "platform/notifications/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>

namespace zoomix {

namespace {

constexpr int kReplyTimeoutMs = 1000;

void Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
}

// libdbus wants the address of the char pointer, not the pointer itself, and copies the text into
// the message. The text must be valid UTF-8.
bool AppendString(DBusMessageIter& it, const std::string& s) {
  const char* p = s.c_str();
  return dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &p);
}

}  // namespace

bool DesktopNotifier::Show(const std::string& appName, const std::string& title, const std::string& message, bool sound,
                           std::string* error) {
  // With no session bus address libdbus would try to launch a bus: a game must not do that.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) {
    Fail(error, "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
    return false;
  }
  DBusError err;
  dbus_error_init(&err);
  // A private connection belongs to this call and may be closed at the end; a shared one must not
  // be closed by its user.
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
  if (!bus) {
    Fail(error, std::string("cannot reach the session bus: ") + (err.message ? err.message : "unknown error"));
    dbus_error_free(&err);
    return false;
  }
  // By default libdbus ends the whole process when a bus connection drops, which would take the
  // game down with it.
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                   "org.freedesktop.Notifications", "Notify");
  bool ok = call != nullptr;
  if (ok) {
    DBusMessageIter args;
    dbus_message_iter_init_append(call, &args);
    const std::uint32_t replacesId = 0;
    const std::int32_t expireTimeout = -1;  // the server's default
    // The order is fixed by the Notify signature "susssasa{sv}i": name, replaced id, icon, title,
    // text, actions, hints, timeout. Id 0 makes a new notification instead of replacing one.
    ok = AppendString(args, appName) && dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
         AppendString(args, "") && AppendString(args, title) && AppendString(args, message);
    DBusMessageIter actions;
    // The array has no actions but must still be present, or the arguments would not match the
    // signature.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    // Hints: the default sound, or none.
    DBusMessageIter hints;
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    if (ok) {
      DBusMessageIter entry;
      DBusMessageIter value;
      // One hint is sent either way: a sound name as a string variant, or "suppress-sound" as a
      // true boolean.
      const char* key = sound ? "sound-name" : "suppress-sound";
      ok = dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
           dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
      if (sound) {
        const char* name = "message-new-instant";
        ok = ok && dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &value) &&
             dbus_message_iter_append_basic(&value, DBUS_TYPE_STRING, &name);
      } else {
        const dbus_bool_t yes = TRUE;
        ok = ok && dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &value) &&
             dbus_message_iter_append_basic(&value, DBUS_TYPE_BOOLEAN, &yes);
      }
      // Containers close from the inside out: variant, entry, then the hints array.
      ok = ok && dbus_message_iter_close_container(&entry, &value) && dbus_message_iter_close_container(&hints, &entry) &&
           dbus_message_iter_close_container(&args, &hints);
    }
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expireTimeout);
    if (!ok) Fail(error, "out of memory building the notification");
  } else {
    Fail(error, "out of memory building the notification");
  }
  if (ok) {
    // An error reply from the service also comes back as null with `err` filled in, just like a
    // timeout.
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kReplyTimeoutMs, &err);
    if (reply) {
      dbus_message_unref(reply);
    } else {
      ok = false;
      Fail(error, std::string("the notification service did not answer: ") + (err.message ? err.message : "unknown error"));
      dbus_error_free(&err);
    }
  }
  if (call) dbus_message_unref(call);
  // A private connection has to be closed before its last reference is dropped.
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return ok;
}

}  // namespace zoomix
