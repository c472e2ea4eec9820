/*
 * Sends on the request's own client when one is set, otherwise on a temporary client that lives
 * only for this call.
 */
#include "HttpRequest.h"

#include "HttpClient.h"

namespace lunvexa {

HttpResponse httpRequest(const HttpRequest& request)
{
    if (request.client)
        return request.client->send(request);
    HttpClient client;
    return client.send(request);
}

} // namespace lunvexa
