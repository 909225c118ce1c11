#pragma once
// Harnfeld::JubApi::Api::JubCloud: the client of the publisher's cloud object storage and its image
// moderation. Each request names its operation in the field "op" and carries a signature in the
// Authorization header: most operations take one that the game's server supplied; UploadFile signs
// with the client's own key. Answers are the service's JSON texts as they are; local refusals are
// {"code":<n>,"message":"<text>"}. No service address is built in: the scripts set them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "system/Object.h"
#include "update/cloud/Request.h"

namespace Harnfeld::JubApi::Api {

class JubCloud : public System::Object {
    SYSTEM_TYPE(JubCloud, System::Object, "Harnfeld.JubApi.Api.JubCloud")
public:
    // The optional table of options (absent is not the same as empty).
    using ParameterDic = std::optional<std::map<std::string, std::string>>;

    // A null secret id or key (a script's nil) leaves the client unable to sign with its own key.
    JubCloud(int32_t appId, std::optional<std::string> secretId, std::optional<std::string> secretKey, int32_t timeOut);

    std::string JUBAPI_CGI_URL;
    std::string PICAPI_CGI_URL;
    std::string DETECTIONAPI_CGI_URL;
    int32_t SLICE_UPLOAD_FILE_SIZE = 8388608;
    int32_t SIGN_EXPIRED_TIME = 180;
    int32_t HTTP_TIMEOUT_TIME = 60;
    int32_t appId;
    // Never logged, never in an error text.
    std::optional<std::string> secretId;
    std::optional<std::string> secretKey;
    // Milliseconds: the constructor's seconds times 1000, in 64 bits so that no count of seconds
    // overflows; the request sender takes it clamped to its 32-bit range.
    int64_t timeOut;
    Common::Request httpRequest;

    static std::string GetSignature(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                    int64_t expired, const std::string& bucketName);
    static std::string GetDetectionSignature(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                             int64_t expired, const std::string& bucketName);
    static std::string GetSignatureOnce(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                        const std::string& remotePath, const std::string& bucketName);

    std::string GetFolderStat_WithSign(const std::string& bucketName, const std::string& remotePath,
                                       const std::string& sign);
    std::string GetFileStat_WithSign(const std::string& bucketName, const std::string& remotePath,
                                     const std::string& sign);
    std::string GetFolderList_WithSign(const std::string& bucketName, const std::string& remotePath,
                                       const std::string& sign, const ParameterDic& parameterDic);
    // A refused upload (no local file, a bad option) hands its result JSON to the callback, once.
    void UploadFile_WithSign(const std::string& bucketName, const std::string& remotePath, const std::string& localPath,
                             const std::string& sign, Common::PostHandler callback, const ParameterDic& parameterDic);
    std::string Detection_WithDetectSign(const std::string& bucketName, const std::string& url,
                                         const std::string& sign);
    std::string DetectionUrl_WithDetectSign(const std::string& bucketName, const std::vector<std::string>& pornUrl,
                                            const std::string& sign);
    std::string UploadFile(const std::string& bucketName, const std::string& remotePath, const std::string& localPath,
                           const ParameterDic& parameterDic);

    std::string generateURL(const std::string& bucketName, const std::string& remotePath) const;
    std::string generateURL(const std::string& bucketName, const std::string& remotePath,
                            const std::string& prefix) const;
    static std::string constructResult(int32_t code, const std::string& message);
    // The part list of a sliced upload: [{"offset":..,"datalen":..,"datasha":".."},...].
    static std::string computeUploadParts(const std::string& localPath, int32_t sliceSize);
    // The slice size used for a requested one.
    static int32_t AdjustSliceSize(int32_t requested);

    // The server's answer to a sliced upload's first request: whether it ends the upload (an error
    // code, or the file is already stored), else the session and the slice size to send with. Throws
    // System::FormatException for an answer that is not JSON of that form or a slice size outside
    // 64 KiB to 3 MiB.
    struct SliceInitAnswer {
        bool ends = false;
        std::string session;
        int32_t sliceSize = 0;
    };
    static SliceInitAnswer ReadSliceInitAnswer(const std::string& answer);
    // The code of a slice's answer. Throws System::FormatException for an answer without one.
    static int32_t ReadSliceAnswerCode(const std::string& answer);
    int64_t getExpiredTime() const;

private:
    struct UploadChoice;
    UploadChoice ChooseUpload(const std::string& localPath, const ParameterDic& parameterDic) const;
    static Common::FormTable UploadForm(const std::string& localPath, const std::string& bizAttr, int32_t insertOnly);
    std::string PostJson(const std::string& url, const Common::FormTable& form, const std::string& sign);
    std::string Sign(const std::string& bucketName) const;
    std::string Upload(const std::string& bucketName, const std::string& remotePath, const std::string& localPath,
                       const std::string& bizAttr, int32_t insertOnly);
    void Upload_WithSign(const std::string& bucketName, const std::string& remotePath, const std::string& localPath,
                         const std::string& bizAttr, int32_t insertOnly, const std::string& sign,
                         Common::PostHandler callback);
    // The sliced upload of both variants: without a supplied signature the client signs itself. The
    // supplied-signature variant hands the finish answer to the callback.
    std::string SliceUploadFile(const std::string& bucketName, const std::string& remotePath,
                                const std::string& localPath, const std::string& bizAttr, int32_t sliceSize,
                                int32_t insertOnly, const std::optional<std::string>& suppliedSign,
                                const Common::PostHandler* callback);
    std::string SliceUploadInit(const std::string& url, const std::string& localPath, int64_t fileSize,
                                const std::string& sha, const std::string& bizAttr, int32_t sliceSize,
                                int32_t insertOnly, const std::string& sign);
    std::string SliceUploadData(const std::string& url, const std::string& localPath, const std::string& sha,
                                const std::string& session, int64_t offset, int32_t sliceSize, const std::string& sign);
    std::string SliceUploadFinish(const std::string& url, const std::string& session, int64_t fileSize,
                                  const std::string& sha, const std::string& sign);
    std::string Post(const std::string& url, const Common::FormTable& form, const std::string& sign,
                     const std::optional<std::string>& localPath, int64_t offset, int32_t sliceSize);
};

}  // namespace Harnfeld::JubApi::Api
