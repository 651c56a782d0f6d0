// ServerMetrics: the process's registry and its metric families.
// Depends on: prometheus-cpp (core).
#include "server/metrics/ServerMetrics.h"

#include <prometheus/counter.h>
#include <prometheus/family.h>
#include <prometheus/gauge.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>

#include <array>

namespace skyrift::server {

namespace {

// From half a millisecond to several seconds: a game call that takes longer
// than that has already made its player give up.
prometheus::Histogram::BucketBoundaries secondsBuckets() {
    // Upper bounds in seconds, in the ascending order a histogram needs. An observation of 0.03
    // counts under the 0.05 bound; one above 5 lands only in the library's own +Inf bucket.
    return {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5};
}

} // namespace

// The metric handles, kept out of the header so that it needs no more than a forward declaration
// of the registry. The registry owns all these objects and the members only refer to them, so it
// must outlive this struct. Members are initialised in the order they are declared below, whatever
// order the constructor's list has.
struct ServerMetrics::Families {
    explicit Families(prometheus::Registry& r)
        : requests(prometheus::BuildCounter()
                       .Name("skyrift_requests_total")
                       .Help("Game API calls answered, by method")
                       .Register(r)),
          refusals(prometheus::BuildCounter()
                       .Name("skyrift_refusals_total")
                       .Help("Game API calls answered with an error, by method and error code")
                       .Register(r)),
          latency(prometheus::BuildHistogram()
                      .Name("skyrift_request_seconds")
                      .Help("Time from a game API request's body to its reply, by method")
                      .Register(r)),
          database(prometheus::BuildHistogram()
                       .Name("skyrift_database_seconds")
                       .Help("Time a transaction or read took, its wait for a pooled connection included")
                       .Register(r)
                       .Add({}, secondsBuckets())),
          poolWait(prometheus::BuildHistogram()
                       .Name("skyrift_database_pool_wait_seconds")
                       .Help("Time spent waiting for a pooled database connection")
                       .Register(r)
                       .Add({}, secondsBuckets())),
          connections(prometheus::BuildGauge()
                          .Name("skyrift_database_connections")
                          .Help("Pooled database connections, open and idle")
                          .Register(r)),
          openConnections(connections.Add({{"state", "open"}})),
          idleConnections(connections.Add({{"state", "idle"}})),
          gold(prometheus::BuildCounter()
                   .Name("skyrift_gold_paid_total")
                   .Help("Gold given to players by committed transactions, by ledger reason")
                   .Register(r)),
          httpRefusals(prometheus::BuildCounter()
                           .Name("skyrift_http_refusals_total")
                           .Help("Requests and connections the HTTP layer turned away before the game API, by reason")
                           .Register(r)),
          httpRefusalOf{&httpRefusals.Add({{"reason", "too_large"}}), &httpRefusals.Add({{"reason", "too_slow"}}),
                        &httpRefusals.Add({{"reason", "too_many_connections"}}),
                        &httpRefusals.Add({{"reason", "bad_request"}})},
          httpConnections(prometheus::BuildGauge()
                              .Name("skyrift_http_connections")
                              .Help("Client connections the HTTP layer holds, open and idle between requests")
                              .Register(r)),
          openHttp(httpConnections.Add({{"state", "open"}})),
          idleHttp(httpConnections.Add({{"state", "idle"}})) {}

    // Families with per-call labels: their series are added as calls come in, unlike the two
    // unlabelled histograms below, which exist from the start.
    prometheus::Family<prometheus::Counter>& requests;
    prometheus::Family<prometheus::Counter>& refusals;
    prometheus::Family<prometheus::Histogram>& latency;
    prometheus::Histogram& database;
    prometheus::Histogram& poolWait;
    // Must stay declared before the two gauges below, which are added from it during construction.
    prometheus::Family<prometheus::Gauge>& connections;
    prometheus::Gauge& openConnections;
    prometheus::Gauge& idleConnections;
    prometheus::Family<prometheus::Counter>& gold;
    // Must stay declared before the array below, whose pointers come from this family.
    prometheus::Family<prometheus::Counter>& httpRefusals;
    // Every reason made at start, so that each is served (at 0) before it first happens.
    std::array<prometheus::Counter*, 4> httpRefusalOf;
    // Likewise declared before its open and idle gauges.
    prometheus::Family<prometheus::Gauge>& httpConnections;
    prometheus::Gauge& openHttp;
    prometheus::Gauge& idleHttp;
};

// Built on the first call and shared by every later one; the language makes that first
// construction happen once even when threads race for it.
ServerMetrics& ServerMetrics::process() {
    static ServerMetrics metrics;
    return metrics;
}

// The header declares `shared` before `families`, so the registry exists when Families registers
// with it and is destroyed after the references into it.
ServerMetrics::ServerMetrics()
    : shared(std::make_shared<prometheus::Registry>()), families(std::make_unique<Families>(*shared)) {}

// Hands out shared ownership, so a holder keeps the registry alive by itself.
std::shared_ptr<prometheus::Registry> ServerMetrics::registry() const {
    return shared;
}

// Add returns the existing series when the labels are already known. A call of method "login" with
// error 3 raises the request count, the latency histogram and the refusal series login/3; with
// error 0 no refusal series is touched. Each distinct method text makes new series for good, so
// callers must pass names from a fixed set.
void ServerMetrics::requestAnswered(const std::string& method, int error, double seconds) {
    families->requests.Add({{"method", method}}).Increment();
    // The boundaries count only when the method's histogram is first made; later calls find that
    // one.
    families->latency.Add({{"method", method}}, secondsBuckets()).Observe(seconds);
    if (error != 0)
        families->refusals.Add({{"method", method}, {"error", std::to_string(error)}}).Increment();
}

void ServerMetrics::databaseUsed(double seconds) {
    families->database.Observe(seconds);
}

// Takes seconds, the unit of the bucket bounds.
void ServerMetrics::poolWaited(double seconds) {
    families->poolWait.Observe(seconds);
}

namespace {

// Gives the gauge a non-negative amount in both directions: -3 becomes a decrement of 3, and 0
// changes nothing.
void change(prometheus::Gauge& gauge, int64_t by) {
    if (by >= 0) gauge.Increment(static_cast<double>(by));
    else gauge.Decrement(static_cast<double>(-by));
}

} // namespace

// The argument is a change, not the new total.
void ServerMetrics::connectionsOpened(int64_t count) {
    change(families->openConnections, count);
}

// Leaves the open gauge alone, so connections in use are open minus idle: 5 open and 2 idle means
// 3 at work.
void ServerMetrics::connectionsIdle(int64_t by) {
    change(families->idleConnections, by);
}

// A counter can only rise, so zero and negative amounts are dropped, and they create no series for
// their reason either.
void ServerMetrics::goldPaid(const std::string& reason, int64_t gold) {
    if (gold > 0) families->gold.Add({{"reason", reason}}).Increment(static_cast<double>(gold));
}

// The enum's value is the array index, TooLarge 0 to BadRequest 3. A new reason needs the enum,
// the array's size and the constructor's list changed together, in the same order.
void ServerMetrics::httpRefused(HttpRefusal why) {
    families->httpRefusalOf[static_cast<size_t>(why)]->Increment();
}

// Moves the open gauge only; a connection that closes while idle has to be reported to
// httpConnectionsIdle as well.
void ServerMetrics::httpConnectionsOpened(int64_t by) {
    change(families->openHttp, by);
}

void ServerMetrics::httpConnectionsIdle(int64_t by) {
    change(families->idleHttp, by);
}

} // namespace skyrift::server
