/*
 * Builds, signs and sends the cloud storage client's requests: folder and file queries, URL
 * detection and uploads. Each request is a form table passed to httpRequest with the signature in
 * the Authorization header. UploadFile and UploadFile_WithSign first let ChooseUpload check the
 * options and the file size, then send the file whole or in slices. A sliced upload runs init,
 * data and finish in that order, tied together by the session the init answer gives. Refusals made
 * locally come back as JSON text like an answer, while malformed answers throw a FormatException.
 */
#include "update/cloud/JubCloud.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "update/cloud/Extension.h"
#include "update/cloud/HttpUtils.h"
#include "update/cloud/JubSha1Pure.h"
#include "update/cloud/SHA1.h"
#include "update/cloud/Sign.h"

namespace Harnfeld::JubApi::Api {
namespace {

using Common::FormTable;
using Common::HttpMethod;
using Common::JubParameters;

const char* kIllegalPath = "ERROR_CODE_PARAMETER_ERROE,remotePath illegal";

// A 32-bit integer written whole as the text, else none.
std::optional<int32_t> ParseInt32(const std::string& text) {
    // stoll throws when there is no number or it exceeds 64 bits, and both cases become none. The
    // count of used characters rejects trailing text, so "12x" is none, and the range test rejects
    // "3000000000".
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<int32_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Gives a pointer into the table, valid only while the table lives and is unchanged. An absent
// table and an absent key both give null, so callers that must tell them apart test the table
// themselves.
const std::string* Find(const JubCloud::ParameterDic& table, const char* key) {
    if (!table) return nullptr;
    const auto it = table->find(key);
    return it == table->end() ? nullptr : &it->second;
}

// Throws a nlohmann exception when the code is missing or not a number; the readers of slice
// answers turn that into a FormatException.
int32_t Code(const nlohmann::json& answer) { return answer.at("code").get<int32_t>(); }

// The sender's time-out: the client's milliseconds, clamped to the sender's 32-bit range.
int32_t SenderTimeout(int64_t ms) {
    // Clamping keeps a long time-out long, where a plain cast could wrap it to a negative one:
    // 3,000,000 s are 3,000,000,000 ms and become 2,147,483,647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Takes the time-out in seconds and keeps milliseconds. The factor is widened to 64 bits before
// the multiplication, so large values do not overflow.
JubCloud::JubCloud(int32_t appId_, std::optional<std::string> secretId_, std::optional<std::string> secretKey_,
                   int32_t timeOut_)
    : appId(appId_),
      secretId(std::move(secretId_)),
      secretKey(std::move(secretKey_)),
      timeOut(int64_t{timeOut_} * 1000) {}

std::string JubCloud::GetSignature(int32_t, const std::string&, const std::string&, int64_t, const std::string&) {
    return "";
}
std::string JubCloud::GetDetectionSignature(int32_t, const std::string&, const std::string&, int64_t,
                                            const std::string&) {
    return "";
}
std::string JubCloud::GetSignatureOnce(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                       const std::string& remotePath, const std::string& bucketName) {
    return Common::Sign::SignatureOnce(appId, secretId, secretKey, remotePath, bucketName);
}

// Only the remote path is encoded; the bucket name goes into the address as it stands.
std::string JubCloud::generateURL(const std::string& bucketName, const std::string& remotePath) const {
    return JUBAPI_CGI_URL + std::to_string(appId) + "/" + bucketName + Util::HttpUtils::EncodeRemotePath(remotePath);
}
// The prefix is escaped as one text, unlike the path: a slash in it becomes "%2f" and a blank "+".
// Folder "/a/" with prefix "b c" ends in "/a/b+c".
std::string JubCloud::generateURL(const std::string& bucketName, const std::string& remotePath,
                                  const std::string& prefix) const {
    return generateURL(bucketName, remotePath) + Util::HttpUtils::EscapeURL(prefix);
}

// The code stands under the same key that Code reads from the answers, so a caller can read a
// local refusal and an answer alike.
std::string JubCloud::constructResult(int32_t code, const std::string& message) {
    nlohmann::ordered_json result;
    result["code"] = code;
    result["message"] = message;
    return result.dump();
}

// The expiry counts from the moment of the call, so each signature made through Sign gets its own
// full term.
int64_t JubCloud::getExpiredTime() const { return Common::Extension::UnixTimeSeconds() + SIGN_EXPIRED_TIME; }

std::string JubCloud::Sign(const std::string& bucketName) const {
    // Both optionals are dereferenced below, so a client without them must stop here. The methods
    // that take a finished signature do not come this way and work without a secret.
    if (!secretId || !secretKey) {
        throw System::ArgumentNullException("The client has no secret id or key to sign with.");
    }
    return Common::Sign::Signature(appId, *secretId, *secretKey, getExpiredTime(), bucketName);
}

// Sizes from 64K up to 1M pass unchanged, and larger ones drop to the next whole step, with 3M as
// the ceiling: 10K becomes 64K, 700K stays, 1.5M becomes 1M and 5M becomes 3M.
int32_t JubCloud::AdjustSliceSize(int32_t requested) {
    if (requested < Common::SLICE_SIZE::SLIZE_SIZE_64K) return Common::SLICE_SIZE::SLIZE_SIZE_64K;
    if (requested < Common::SLICE_SIZE::SLIZE_SIZE_1M) return requested;
    if (requested < Common::SLICE_SIZE::SLIZE_SIZE_2M) return Common::SLICE_SIZE::SLIZE_SIZE_1M;
    if (requested < Common::SLICE_SIZE::SLIZE_SIZE_3M) return Common::SLICE_SIZE::SLIZE_SIZE_2M;
    return Common::SLICE_SIZE::SLIZE_SIZE_3M;
}

// Without a local path only the form is sent. With one, offset and slice size select the part of
// the file; a whole upload passes -1 and 0.
std::string JubCloud::Post(const std::string& url, const FormTable& form, const std::string& sign,
                           const std::optional<std::string>& localPath, int64_t offset, int32_t sliceSize) {
    return httpRequest.SendRequest(url, form, HttpMethod::Post, {{JubParameters::Authorization, sign}},
                                   SenderTimeout(timeOut), localPath, offset, sliceSize);
}

std::string JubCloud::GetFolderStat_WithSign(const std::string& bucketName, const std::string& remotePath,
                                             const std::string& sign) {
    // Folders are told from files by the trailing slash that the standard form adds, after which
    // the file query serves both. The empty text means an illegal path, and nothing is sent for
    // it.
    const std::string folder = Util::HttpUtils::StandardizationRemotePath(remotePath);
    if (folder.empty()) return constructResult(Common::ERRORCode::ERROR_CODE_PARAMETER_ERROE, kIllegalPath);
    return GetFileStat_WithSign(bucketName, folder, sign);
}

// The path is not checked here, only encoded; the folder variant does its checking before it calls
// this.
std::string JubCloud::GetFileStat_WithSign(const std::string& bucketName, const std::string& remotePath,
                                           const std::string& sign) {
    FormTable form;
    form[JubParameters::PARA_OP] = "stat";
    return httpRequest.SendRequest(generateURL(bucketName, remotePath), form, HttpMethod::Get,
                                   {{JubParameters::Authorization, sign}}, SenderTimeout(timeOut), std::nullopt, -1, 0);
}

// Lists a folder, narrowed by an optional prefix that becomes part of the address while the other
// options travel in the form. The path is checked before the options, so a request with both wrong
// reports the path.
std::string JubCloud::GetFolderList_WithSign(const std::string& bucketName, const std::string& remotePath,
                                             const std::string& sign, const ParameterDic& parameterDic) {
    const std::string* prefixValue = Find(parameterDic, JubParameters::PARA_PREFIX);
    const std::string prefix = prefixValue != nullptr ? *prefixValue : std::string();
    const std::string folder = Util::HttpUtils::StandardizationRemotePath(remotePath);
    if (folder.empty()) return constructResult(Common::ERRORCode::ERROR_CODE_PARAMETER_ERROE, kIllegalPath);
    const std::string url = generateURL(bucketName, folder, prefix);
    FormTable form;
    form[JubParameters::PARA_OP] = "list";
    int32_t num = 1000;
    // Find treats an absent table like an empty one, so the difference is made here: no table is
    // refused, while an empty one lists with the default of 1000.
    if (!parameterDic)
        return constructResult(Common::ERRORCode::ERROR_CODE_PARAMETER_ERROE, "parameter num value invalidate");
    if (const std::string* text = Find(parameterDic, JubParameters::PARA_NUM)) {
        const std::optional<int32_t> parsed = ParseInt32(*text);
        // The accepted range is 1 to 1000, both included; "0", "1001" and "ten" are refused before
        // anything is sent.
        if (!parsed || *parsed < 1 || *parsed > 1000)
            return constructResult(Common::ERRORCode::ERROR_CODE_PARAMETER_ERROE, "parameter num value invalidate");
        num = *parsed;
    }
    form[JubParameters::PARA_NUM] = num;
    // The context and the list flag are sent only when the caller gave them, with their text
    // unchecked.
    if (const std::string* context = Find(parameterDic, JubParameters::PARA_CONTEXT))
        form[JubParameters::PARA_CONTEXT] = *context;
    if (const std::string* flag = Find(parameterDic, JubParameters::PARA_LIST_FLAG))
        form[JubParameters::PARA_LIST_FLAG] = *flag;
    return httpRequest.SendRequest(url, form, HttpMethod::Get, {{JubParameters::Authorization, sign}},
                                   SenderTimeout(timeOut), std::nullopt, -1, 0);
}

// Detection goes to one fixed address and not to a bucket's, so the app id and the bucket travel
// in the form.
std::string JubCloud::Detection_WithDetectSign(const std::string& bucketName, const std::string& url,
                                               const std::string& sign) {
    FormTable form;
    form["appid"] = appId;
    form["bucket"] = bucketName;
    form["url"] = url;
    return PostJson(DETECTIONAPI_CGI_URL, form, sign);
}

std::string JubCloud::PostJson(const std::string& url, const FormTable& form, const std::string& sign) {
    return httpRequest.SendRequest(url, form, HttpMethod::Post,
                                   {{JubParameters::Authorization, sign}, {"Content-Type", "application/json"}},
                                   SenderTimeout(timeOut), std::nullopt, -1, 0);
}

// Uses the same address and signature header as the single check, but sends the addresses together
// under "url_list" in place of "url".
std::string JubCloud::DetectionUrl_WithDetectSign(const std::string& bucketName,
                                                  const std::vector<std::string>& pornUrl, const std::string& sign) {
    FormTable form;
    form["appid"] = appId;
    form["bucket"] = bucketName;
    form["url_list"] = pornUrl;
    return PostJson(DETECTIONAPI_CGI_URL, form, sign);
}

// Describes the file as a JSON array with one entry for each block of sliceSize bytes. A file of
// 2,500,000 bytes with slices of 1,048,576 gives offsets 0, 1048576 and 2097152, the last with
// datalen 402848. An empty file gives "[]", and a read failure gives the empty text.
std::string JubCloud::computeUploadParts(const std::string& localPath, int32_t sliceSize) {
    const int fd = ::open(localPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        VornicEngine::Debug::LogWarning(std::string("Failed to computeUploadParts,") + std::strerror(errno));
        return "";
    }
    struct stat info {};
    ::fstat(fd, &info);
    const int64_t length = info.st_size;
    Common::JubSha1Pure hash;
    // At least one byte is allocated, so a size of zero or less cannot ask for an empty or huge
    // buffer.
    std::vector<uint8_t> block(static_cast<std::size_t>(std::max(sliceSize, 1)));
    std::string parts = "[";
    int64_t offset = 0;
    int64_t readSoFar = 0;
    while (offset < length) {
        const ssize_t n = ::pread(fd, block.data(), block.size(), offset);
        if (n <= 0) {
            // The error number is saved before close, which may overwrite it. A read of 0 bytes
            // before the expected length sets no errno, so EIO stands in for it.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            VornicEngine::Debug::LogWarning(std::string("Failed to computeUploadParts,") + std::strerror(error));
            return "";
        }
        // One hash object takes in the blocks in file order and is not reset between them, so each
        // datasha depends on the bytes before its block as well. Blocks must therefore not be
        // skipped or reordered.
        hash.HashCore(block.data(), 0, n);
        readSoFar += n;
        const bool last = n < sliceSize || readSoFar == length;
        // FinalHex is asked for the last block only; before that GetDigest is used, because the
        // same hash object still has to take further blocks.
        const std::string datasha = last ? hash.FinalHex() : hash.GetDigest();
        if (offset > 0) parts += ",";
        parts += "{\"offset\":" + std::to_string(offset) + ",\"datalen\":" + std::to_string(n) + ",\"datasha\":\"" +
                 datasha + "\"}";
        offset += n;
        if (last) break;
    }
    ::close(fd);
    return parts + "]";
}

// Shared by both whole-file uploads, so they send the same fields. The SHA-1 is computed from the
// file on each call, which reads the file before the request starts.
FormTable JubCloud::UploadForm(const std::string& localPath, const std::string& bizAttr, int32_t insertOnly) {
    FormTable form;
    form[JubParameters::PARA_OP] = "upload";
    form["sha"] = Common::SHA1::GetFileSHA1(localPath);
    form[JubParameters::PARA_BIZ_ATTR] = bizAttr;
    form[JubParameters::PARA_INSERT_ONLY] = insertOnly;
    return form;
}

// Signs with the client's own secret, so it throws when there is none, and returns the answer to
// the caller directly.
std::string JubCloud::Upload(const std::string& bucketName, const std::string& remotePath, const std::string& localPath,
                             const std::string& bizAttr, int32_t insertOnly) {
    return Post(generateURL(bucketName, remotePath), UploadForm(localPath, bizAttr, insertOnly), Sign(bucketName),
                localPath, -1, 0);
}

// The answer goes to the callback, which is moved to the sender; this method returns nothing and
// needs no secret.
void JubCloud::Upload_WithSign(const std::string& bucketName, const std::string& remotePath,
                               const std::string& localPath, const std::string& bizAttr, int32_t insertOnly,
                               const std::string& sign, Common::PostHandler callback) {
    httpRequest.SendPostRequestAsync_WithCB(
        generateURL(bucketName, remotePath), UploadForm(localPath, bizAttr, insertOnly),
        {{JubParameters::Authorization, sign}}, SenderTimeout(timeOut), localPath, std::move(callback), -1, 0);
}

// Opens the slice session. No file bytes are sent: the path serves only to compute the part
// digests, and Post gets no file. The slice size here is a request; the answer decides the size
// used for the data.
std::string JubCloud::SliceUploadInit(const std::string& url, const std::string& localPath, int64_t fileSize,
                                      const std::string& sha, const std::string& bizAttr, int32_t sliceSize,
                                      int32_t insertOnly, const std::string& sign) {
    FormTable init;
    init[JubParameters::PARA_OP] = "upload_slice_init";
    init["filesize"] = fileSize;
    init["sha"] = sha;
    init[JubParameters::PARA_BIZ_ATTR] = bizAttr;
    init[JubParameters::PARA_SLICE_SIZE] = sliceSize;
    init[JubParameters::PARA_INSERT_ONLY] = insertOnly;
    init["uploadparts"] = computeUploadParts(localPath, sliceSize);
    return Post(url, init, sign, std::nullopt, -1, 0);
}

// Sends the part of the file that starts at the offset. The sha is that of the whole file, the
// same for each slice, and the session ties the slice to its init.
std::string JubCloud::SliceUploadData(const std::string& url, const std::string& localPath, const std::string& sha,
                                      const std::string& session, int64_t offset, int32_t sliceSize,
                                      const std::string& sign) {
    FormTable slice;
    slice[JubParameters::PARA_OP] = "upload_slice_data";
    slice[JubParameters::PARA_SESSION] = session;
    slice["offset"] = offset;
    slice["sha"] = sha;
    return Post(url, slice, sign, localPath, offset, sliceSize);
}

// Closes the session without file data, after the loop in SliceUploadFile has gone through the
// offsets.
std::string JubCloud::SliceUploadFinish(const std::string& url, const std::string& session, int64_t fileSize,
                                        const std::string& sha, const std::string& sign) {
    FormTable finish;
    finish[JubParameters::PARA_OP] = "upload_slice_finish";
    finish[JubParameters::PARA_SESSION] = session;
    finish["fileSize"] = fileSize;
    finish["sha"] = sha;
    return Post(url, finish, sign, std::nullopt, -1, 0);
}

// Runs the whole sliced upload on the calling thread, each step waiting for the answer before it.
// The file must not change meanwhile, since its size and SHA-1 are taken once at the start and
// used to the end.
std::string JubCloud::SliceUploadFile(const std::string& bucketName, const std::string& remotePath,
                                      const std::string& localPath, const std::string& bizAttr, int32_t sliceSize,
                                      int32_t insertOnly, const std::optional<std::string>& suppliedSign,
                                      const Common::PostHandler* callback) {
    // Without a supplied signature the client signs each step itself; the slices share one signature.
    const auto sign = [&] { return suppliedSign ? *suppliedSign : Sign(bucketName); };
    const std::string url = generateURL(bucketName, remotePath);
    const std::string sha = Common::SHA1::GetFileSHA1(localPath);
    std::error_code ec;
    const int64_t fileSize = static_cast<int64_t>(std::filesystem::file_size(localPath, ec));

    const std::string initAnswer =
        SliceUploadInit(url, localPath, fileSize, sha, bizAttr, sliceSize, insertOnly, sign());
    // An empty answer cannot be parsed, so it ends the upload with an empty result before the
    // reader below would throw on it.
    if (initAnswer.empty()) {
        VornicEngine::Debug::LogWarning("SliceUploadInit_WithSign result is nil");
        return "";
    }
    const SliceInitAnswer init = ReadSliceInitAnswer(initAnswer);
    // Either init reported an error code or it already named an access URL. In both cases there is
    // nothing to send, and the caller gets the init answer unchanged.
    if (init.ends) return initAnswer;
    const std::string& session = init.session;
    // The step comes from the answer and not from the requested size. ReadSliceInitAnswer has
    // checked its range, which also keeps the loop below from standing still on a step of zero.
    const int32_t step = init.sliceSize;

    // When the client signs, the expiry counts from here, so this one signature has to last for
    // the whole loop.
    const std::string dataSign = sign();
    int failed = 0;
    // The offset is 64-bit because files may exceed the 32-bit range. With 2,500,000 bytes and a
    // step of 1,048,576 the loop runs three times, and the last slice starts at 2,097,152.
    for (int64_t offset = 0; offset < fileSize; offset += step) {
        const std::string answer = SliceUploadData(url, localPath, sha, session, offset, step, dataSign);
        if (answer.empty()) {
            VornicEngine::Debug::LogWarning("SliceUploadFile_WithSign SliceUploadData result is nil");
            return "";
        }
        if (ReadSliceAnswerCode(answer) != 0) {
            if (failed >= 3) return answer;  // a failed slice is never sent again
            ++failed;
        }
    }

    // A self-signing client makes a fresh signature here, so the finish does not depend on how
    // much of the data signature's term the slices used up.
    const std::string finishAnswer = SliceUploadFinish(url, session, fileSize, sha, sign());
    // Two things can be missing: the pointer, when UploadFile calls, and the function itself, when
    // the caller passed an empty one.
    if (callback != nullptr && *callback) (*callback)(finishAnswer);
    return finishAnswer;
}

// Sorts the init answer into two outcomes: the upload ends here, or it goes on with a session and
// a slice size. The later fields are read only in the second case, so an error answer needs
// nothing but its code.
JubCloud::SliceInitAnswer JubCloud::ReadSliceInitAnswer(const std::string& text) {
    SliceInitAnswer result;
    try {
        const nlohmann::json answer = nlohmann::json::parse(text);
        if (Code(answer) != 0) {
            result.ends = true;
            return result;
        }
        const nlohmann::json& data = answer.at("data");
        // The key must be present even when the upload goes on, with null as its value, because at
        // throws for a missing key. A value other than null ends the upload.
        if (!data.at("access_url").is_null()) {
            result.ends = true;
            return result;
        }
        result.session = data.at("session").get<std::string>();
        // Checked as a 64-bit number first: a larger one must not wrap into the table's range.
        const int64_t given = data.at("slice_size").get<int64_t>();
        // As an example of the wrap, 4,295,032,832 cast to 32 bits would give 65,536 and look like
        // a valid size. This exception is not a JSON one, so it keeps its own message.
        if (given < Common::SLICE_SIZE::SLIZE_SIZE_64K || given > Common::SLICE_SIZE::SLIZE_SIZE_3M)
            throw System::FormatException("the slice init answer gives slice_size " + std::to_string(given) +
                                          ", outside " + std::to_string(Common::SLICE_SIZE::SLIZE_SIZE_64K) + " to " +
                                          std::to_string(Common::SLICE_SIZE::SLIZE_SIZE_3M));
        result.sliceSize = static_cast<int32_t>(given);
    } catch (const nlohmann::json::exception& e) {
        // Callers see one exception type for broken JSON, missing keys and wrong value types, with
        // the parser's reason kept in the text.
        throw System::FormatException(std::string("the slice init answer is not what the upload needs: ") + e.what());
    }
    return result;
}

// Zero means the slice was accepted. Text that is not JSON throws and so ends the upload, unlike a
// code other than zero, which is returned for the caller to judge.
int32_t JubCloud::ReadSliceAnswerCode(const std::string& answer) {
    try {
        return Code(nlohmann::json::parse(answer));
    } catch (const nlohmann::json::exception& e) {
        throw System::FormatException(std::string("a slice answer is not JSON with a code: ") + e.what());
    }
}

// What an upload's options and file decide: a local refusal, or how the file goes up.
struct JubCloud::UploadChoice {
    std::string refusal;  // a local result, or empty
    std::string bizAttr;
    // Sent when the caller gives no insertOnly option.
    int32_t insertOnly = 1;
    bool whole = true;
    int32_t sliceSize = Common::SLICE_SIZE::SLIZE_SIZE_1M;
};

// Makes the decisions both upload entry points share, so they treat the same options alike. It
// sends nothing. A set refusal means the other fields must not be used, which is why the callers
// test it first.
JubCloud::UploadChoice JubCloud::ChooseUpload(const std::string& localPath, const ParameterDic& parameterDic) const {
    UploadChoice choice;
    std::error_code ec;
    // A directory fails this test as a missing file does, and so does a path whose status cannot
    // be read; the error code overload keeps that from throwing.
    if (!std::filesystem::is_regular_file(localPath, ec)) {
        choice.refusal = constructResult(Common::ERRORCode::ERROR_CODE_FILE_NOT_EXIST, "local file not exist");
        return choice;
    }
    if (const std::string* biz = Find(parameterDic, JubParameters::PARA_BIZ_ATTR)) choice.bizAttr = *biz;
    if (const std::string* text = Find(parameterDic, JubParameters::PARA_INSERT_ONLY)) {
        const std::optional<int32_t> parsed = ParseInt32(*text);
        // A bad insertOnly value becomes a refusal the caller receives as a result, whereas a bad
        // slice size further down throws.
        if (!parsed) {
            choice.refusal =
                constructResult(Common::ERRORCode::ERROR_CODE_PARAMETER_ERROE, "parameter insertOnly value invalidate");
            return choice;
        }
        choice.insertOnly = *parsed;
    }
    // A file of exactly the limit still goes up whole; one byte more makes it sliced.
    choice.whole = static_cast<int64_t>(std::filesystem::file_size(localPath, ec)) <= SLICE_UPLOAD_FILE_SIZE;
    if (!choice.whole) {
        // The slice size is looked at only for a sliced upload, so an unusable value goes
        // unnoticed with a small file. Without the option the 1M default passes through the
        // adjustment unchanged.
        if (const std::string* text = Find(parameterDic, JubParameters::PARA_SLICE_SIZE)) {
            const std::optional<int32_t> parsed = ParseInt32(*text);
            if (!parsed) throw System::FormatException("slice_size \"" + *text + "\" is not a 32-bit integer");
            choice.sliceSize = *parsed;
        }
        choice.sliceSize = AdjustSliceSize(choice.sliceSize);
    }
    return choice;
}

std::string JubCloud::UploadFile(const std::string& bucketName, const std::string& remotePath,
                                 const std::string& localPath, const ParameterDic& parameterDic) {
    const UploadChoice choice = ChooseUpload(localPath, parameterDic);
    if (!choice.refusal.empty()) return choice.refusal;
    if (choice.whole) return Upload(bucketName, remotePath, localPath, choice.bizAttr, choice.insertOnly);
    // No signature is supplied, so SliceUploadFile signs its steps with the client's secret. The
    // null callback leaves the returned answer as the only report.
    return SliceUploadFile(bucketName, remotePath, localPath, choice.bizAttr, choice.sliceSize, choice.insertOnly,
                           std::nullopt, nullptr);
}

// Reports through the callback and never signs. A whole upload is handed to the sender's
// asynchronous call, while a sliced one runs here, so the call then returns only after the last
// step.
void JubCloud::UploadFile_WithSign(const std::string& bucketName, const std::string& remotePath,
                                   const std::string& localPath, const std::string& sign, Common::PostHandler callback,
                                   const ParameterDic& parameterDic) {
    const UploadChoice choice = ChooseUpload(localPath, parameterDic);
    if (!choice.refusal.empty()) {
        // A local refusal is logged and passed to the callback before this returns, so a callback
        // must be ready to run inside the call.
        VornicEngine::Debug::Log(choice.refusal);
        if (callback) callback(choice.refusal);
        return;
    }
    if (choice.whole) {
        Upload_WithSign(bucketName, remotePath, localPath, choice.bizAttr, choice.insertOnly, sign,
                        std::move(callback));
        return;
    }
    // Passing the address of the local callback is sound because the sliced upload finishes before
    // this method returns and does not keep the pointer.
    SliceUploadFile(bucketName, remotePath, localPath, choice.bizAttr, choice.sliceSize, choice.insertOnly, sign,
                    &callback);
}

}  // namespace Harnfeld::JubApi::Api
