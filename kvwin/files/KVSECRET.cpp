// The default file password in the desktop's secret service (libsecret).
#include "kvwin/files/KVSECRET.h"

#include <libsecret/secret.h>

#include <cstdlib>

#include "kvwin/startup/KVGLOBAL.h"

namespace {

const SecretSchema* password_schema() {
  static const SecretSchema schema = {
      "org.karvel.DefaultFilePassword",
      SECRET_SCHEMA_NONE,
      {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Without a session bus there is no secret service; asking would try to start one.
bool session_bus_present() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return bus != nullptr && *bus != '\0';
}

bool real_available() {
  if (!session_bus_present()) return false;
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (error != nullptr) g_error_free(error);
  if (service == nullptr) return false;
  g_object_unref(service);
  return true;
}

bool real_store(const std::string& password) {
  if (!session_bus_present()) return false;
  GError* error = nullptr;
  gboolean ok;
  if (password.empty()) {
    secret_password_clear_sync(password_schema(), nullptr, &error, "user", gUserId.c_str(), nullptr);
    ok = error == nullptr;
  } else {
    ok = secret_password_store_sync(password_schema(), SECRET_COLLECTION_DEFAULT, "Karvel default file password",
                                    password.c_str(), nullptr, &error, "user", gUserId.c_str(), nullptr);
  }
  if (error != nullptr) g_error_free(error);
  return ok != 0;
}

bool real_load(std::string& password) {
  password.clear();
  if (!session_bus_present()) return false;
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(password_schema(), nullptr, &error, "user", gUserId.c_str(), nullptr);
  if (error != nullptr) g_error_free(error);
  if (found == nullptr) return false;
  password = found;
  secret_password_free(found);
  return true;
}

Secret_Store_Ops real_ops() { return {real_available, real_store, real_load}; }

}  // namespace

Secret_Store_Ops& Secret_Store_Hooks() {
  static Secret_Store_Ops ops = real_ops();
  return ops;
}

void Reset_Secret_Store() { Secret_Store_Hooks() = real_ops(); }

bool Secret_Store_Available() { return Secret_Store_Hooks().available(); }

bool Store_Default_Password(const std::string& password) {
  if (!Secret_Store_Available()) return false;
  return Secret_Store_Hooks().store(password);
}

std::string Load_Default_Password() {
  std::string password;
  if (!Secret_Store_Available() || !Secret_Store_Hooks().load(password)) return "";
  return password;
}
