#include "core/services/update/UpdateCheckFailure.h"

#include "core/common/Errors.h"
#include "core/services/update/ReleaseSignature.h"
#include "core/services/update/UpdateNetworkErrors.h"

namespace quorvel {
namespace {

UpdateCheckError classOf(UpdateTransportError::Kind kind)
{
    using Kind = UpdateTransportError::Kind;
    switch (kind) {
    case Kind::socket:
    case Kind::tls:
    case Kind::protocol:
    case Kind::timeout: return UpdateCheckError::network;
    case Kind::other: break;
    }
    // The way to the server worked, but the exchange failed for a reason of its own (a scheme
    // the program cannot speak, a redirect it refuses): more connectivity will not help.
    return UpdateCheckError::server;
}

} // namespace

ClassifiedCheckFailure classifyCheckFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const UpdateHttpStatusError &error) {
        const int status = error.statusCode();
        return {status == 401 || status == 403 ? UpdateCheckError::unauthorized : UpdateCheckError::server,
                error.message()};
    } catch (const UpdateTransportError &error) {
        return {classOf(error.kind()), error.message()};
    } catch (const ReleaseSignatureException &error) {
        return {UpdateCheckError::signature, error.message()};
    } catch (const FormatError &error) {
        return {UpdateCheckError::invalidResponse, error.message()};
    } catch (const std::exception &error) {
        return {UpdateCheckError::server, describeException(error)};
    } catch (...) {
        return {UpdateCheckError::server, QStringLiteral("unknown failure")};
    }
}

} // namespace quorvel
